// A window on the desk: its frame, caption (system menu, close, drag), place,
// showing, stacking and activation.
function ampliqDomWindow(dom) {
  const number = dom.number, post = dom.post, deskElement = dom.deskElement,
        imageUrl = dom.imageUrl, windows = dom.windows;

  // Dragging a caption moves its window; the drag ends however the pointer
  // goes (a touch that the browser takes over is cancelled).
  function dragBy(bar, element, moved, sizing = null) {
    bar.addEventListener('pointerdown', (event) => {
      if (event.button !== 0 || event.target.closest('button')) return;
      if (deskElement().classList.contains('narrow')) return;
      // The focus stays where it is, and no text is selected on the way.
      event.preventDefault();
      const start = {x: event.clientX, y: event.clientY, left: element.offsetLeft, top: element.offsetTop,
                     width: element.offsetWidth, height: element.offsetHeight};
      bar.setPointerCapture(event.pointerId);
      const move = (e) => {
        const dx = (e.clientX - start.x) / dom.scale;
        const dy = (e.clientY - start.y) / dom.scale;
        if (sizing) {
          element.style.width = `${Math.max(sizing.width, start.width + dx)}px`;
          element.style.height = `${Math.max(sizing.height, start.height + dy)}px`;
        } else {
          element.style.left = `${start.left + dx}px`;
          element.style.top = `${start.top + dy}px`;
        }
        moved();
      };
      const end = () => {
        bar.removeEventListener('pointermove', move);
        bar.removeEventListener('pointerup', end);
        bar.removeEventListener('pointercancel', end);
      };
      bar.addEventListener('pointermove', move);
      bar.addEventListener('pointerup', end);
      bar.addEventListener('pointercancel', end);
    });
  }

  // Average character width (over the Latin letters) and height of the
  // dialog font, as the dialog units need them.
  function fontUnits(font) {
    const canvas = document.createElement('canvas');
    const context = canvas.getContext('2d');
    context.font = font;
    const m = context.measureText('ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz');
    const height = Math.ceil((m.fontBoundingBoxAscent || 11) + (m.fontBoundingBoxDescent || 3));
    return [Math.round(m.width), height];
  }

  function makeCaption(handle, w, caption, closable) {
    const bar = document.createElement('div');
    bar.className = 'caption';
    const icon = document.createElement('button');
    icon.type = 'button';
    icon.className = 'sysmenu';
    icon.tabIndex = -1;
    icon.setAttribute('aria-label', 'System menu');
    icon.setAttribute('aria-haspopup', 'menu');
    const picture = document.createElement('img');
    picture.alt = '';
    icon.append(picture);
    icon.addEventListener('click', () => post({type: 'menu', handle, x: -1, y: -1}));
    const title = document.createElement('span');
    title.className = 'title';
    title.id = `caption-${handle}`;
    title.textContent = caption;
    bar.append(icon, title);
    if (closable) {
      const close = document.createElement('button');
      close.type = 'button';
      close.className = 'close';
      close.tabIndex = -1;
      close.setAttribute('aria-label', 'Close');
      close.textContent = '\u00D7';
      close.addEventListener('click',
                             () => post({type: 'syscommand', handle, id: number('command', 'close')}));
      bar.append(close);
    }
    dragBy(bar, w.element, () => { w.moved = true; });
    w.caption = bar;
    w.icon = picture;
    w.title = title;
    return bar;
  }

  Object.assign(dom.api, {
    units(font) { return fontUnits(font); },

    createWindow(handle, owner, caption, width, height, font) {
      const element = document.createElement('section');
      element.className = 'window';
      if (font) element.style.font = font;
      element.dataset.handle = String(handle);
      element.setAttribute('role', 'dialog');
      element.setAttribute('aria-labelledby', `caption-${handle}`);
      // Laid out but unseen until shown, so that it can be measured and placed.
      element.classList.add('unshown');
      const w = {element, client: null, controls: [], owner, pendingFocus: -1};
      windows.set(handle, w);
      element.append(makeCaption(handle, w, caption, true));
      const client = document.createElement('div');
      client.className = 'client';
      client.style.width = `${width}px`;
      client.style.height = `${height}px`;
      element.append(client);
      w.client = client;
      dom.listen(handle, element);
      deskElement().append(element);
    },
    setIcon(handle, bytes) {
      const w = windows.get(handle);
      if (w) w.icon.src = imageUrl(bytes);
    },
    place(handle, left, top) {
      const w = windows.get(handle);
      w.element.style.left = `${left}px`;
      w.element.style.top = `${top}px`;
    },
    movedByUser(handle) {
      const w = windows.get(handle);
      return !!w && !!w.moved;
    },
    restoreFields(texts) { dom.restore = texts; },
    show(handle) {
      const w = windows.get(handle);
      w.element.classList.remove('unshown');
      dom.fitDesk();
      if (dom.restore && !w.owner) {
        // Back to the calculator as it was: its field texts, as if typed.
        const fields = w.controls.filter((c) => c instanceof HTMLInputElement);
        dom.restore.forEach((text, i) => { if (fields[i]) fields[i].value = text; });
        dom.restore = null;
      }
      if (w.pendingFocus >= 0) dom.api.focus(handle, w.pendingFocus);
      w.pendingFocus = -1;
    },
    shown(handle) {
      const w = windows.get(handle);
      return !!w && !w.element.classList.contains('unshown');
    },
    frame(handle) {
      const w = windows.get(handle);
      if (!w) return [0, 0, 0, 0];
      return [w.element.offsetLeft, w.element.offsetTop, w.element.offsetWidth, w.element.offsetHeight];
    },
    captionHeight(handle) {
      const w = windows.get(handle);
      return w ? w.caption.offsetHeight : 0;
    },
    hide(handle) {
      const w = windows.get(handle);
      if (w) w.element.classList.add('unshown');
    },
    destroy(handle) {
      const w = windows.get(handle);
      if (!w) return;
      // The field texts stay in the page's memory only, for going back.
      if (!w.owner && w.stacked) dom.lastFields = w.controls.filter((c) => c instanceof HTMLInputElement).map((c) => c.value);
      if (dom.menu && dom.menu.handle === handle) dom.closeMenu(false);
      w.element.remove();
      windows.delete(handle);
    },
    setEnabled(handle, enabled) {
      const w = windows.get(handle);
      if (!w) return;
      w.element.inert = !enabled;
      w.element.classList.toggle('disabled', !enabled);
    },
    activate(handle) {
      const w = windows.get(handle);
      if (!w) return;
      for (const other of windows.values()) other.element.classList.remove('active');
      w.element.classList.add('active');
      // On top; moving an element takes the focus from it, so it goes back.
      const focused = document.activeElement;
      if (deskElement().lastElementChild !== w.element) deskElement().append(w.element);
      if (w.element.contains(focused)) {
        focused.focus({preventScroll: true});
      } else if (w.pendingFocus >= 0) {
        dom.api.focus(handle, w.pendingFocus);
      } else if (w.lastFocus && w.element.contains(w.lastFocus)) {
        w.lastFocus.focus({preventScroll: true});
      }
    },
    activeWindow() {
      for (const handle of windows.keys()) {
        if (windows.get(handle).element.classList.contains('active')) return handle;
      }
      return 0;
    },
    setCaption(handle, text) {
      const w = windows.get(handle);
      if (w) w.title.textContent = text;
    },
  });
  Object.assign(dom, {dragBy});
}
