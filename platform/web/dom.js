// The browser's side of the web backend: windows and controls as DOM
// elements on the page's desk, and the user's input queued as events for the
// program's loop (dom.cpp), which waits for them. The rules (which key does
// what, the default button, where a window goes) are the framework's, in
// C++; this file only draws and listens.
Module['ampliqDom'] = (() => {
  const events = [];
  let wake = null;
  const windows = new Map();  // handle -> {element, client, controls, owner}
  let desk = null;
  let scale = 1;
  let menu = null;  // the open system menu: {element, handle, items}
  let help = null;  // the help window's state
  let gone = false;  // the program has ended: the page's listeners leave it alone
  let restore = null;  // field texts to put back at the next start
  // The page-wide listeners go with this instance, so that an ended one is freed.
  const listening = new AbortController();
  const page = {signal: listening.signal};

  // The numbers shared with C++, by group and name (page_numbers.h): a name
  // the table lacks is a fault, not a guess.
  function number(group, name) {
    const value = api.numbers && api.numbers[group] ? api.numbers[group][name] : undefined;
    if (value === undefined) throw new Error(`no number ${group}.${name}`);
    return value;
  }

  function nameOf(group, value) {
    const names = api.numbers[group];
    for (const name of Object.keys(names)) {
      if (names[name] === value) return name;
    }
    throw new Error(`no ${group} numbered ${value}`);
  }

  function post(event) {
    events.push(event);
    if (wake) {
      const resume = wake;
      wake = null;
      resume();
    }
  }

  function deskElement() {
    if (!desk) {
      desk = document.getElementById('desk');
      // A press on the desk, or on a window that a modal dialog disables
      // (inert, so the press lands on the desk), leaves the focus where it
      // is, as on a desktop, and brings the dialog to the front.
      document.addEventListener('mousedown', (event) => {
        const target = event.target instanceof Element ? event.target : null;
        if (gone || !windows.size ||
            (target && target.closest('.window:not([inert]), .sysmenu-popup, .help-window, #ended')))
          return;
        event.preventDefault();
        const handle = api.activeWindow();
        if (handle) post({type: 'activate', handle});
      }, page);
    }
    return desk;
  }

  const touchOnly = () => matchMedia('(pointer: coarse)').matches && !matchMedia('(any-pointer: fine)').matches;
  const coarse = () => matchMedia('(pointer: coarse)').matches;

  // The classic window's size and, on a touch screen, how much it must grow
  // for its text and targets to be legible: the least of its font and of its
  // push buttons' and fields' heights.
  function classicNeeds(w) {
    if (!w.classic) {
      const stacked = deskElement().classList.contains('narrow');
      deskElement().classList.remove('narrow');
      const font = parseFloat(getComputedStyle(w.client).fontSize) || 16;
      let button = Infinity;
      let target = Infinity;
      for (const c of w.controls) {
        if (c.hidden) continue;
        if (c.classList.contains('push')) button = Math.min(button, c.offsetHeight);
        if (c.classList.contains('push') || c.classList.contains('edit')) target = Math.min(target, c.offsetHeight);
      }
      w.classic = {width: w.element.offsetWidth, height: w.element.offsetHeight, font, button, target};
      if (stacked) deskElement().classList.add('narrow');
    }
    const c = w.classic;
    const grow = Math.max(number('legible', 'text') / c.font, number('legible', 'touchTarget') / c.button,
                          number('legible', 'target') / c.target);
    return {width: c.width, height: c.height, grow: coarse() ? Math.max(1, grow) : 1};
  }

  // The classic window where it fits the screen (on a touch screen at a
  // legible size, the desk grown to it), else the narrow layout derived from
  // the template. The page itself never scrolls: the desk is the viewport.
  function fitDesk() {
    const d = deskElement();
    const main = [...windows.values()].find((w) => !w.owner && w.stacked);
    let narrow = false;
    scale = 1;
    if (main) {
      const need = classicNeeds(main);
      const margin = 8;
      narrow = need.width * need.grow + 2 * margin > window.innerWidth ||
               need.height * need.grow + 2 * margin > window.innerHeight;
      if (!narrow) scale = need.grow;
    }
    d.classList.toggle('narrow', narrow);
    d.classList.toggle('touch', coarse());
    d.style.transform = scale === 1 ? '' : `scale(${scale})`;
    d.style.width = `${window.innerWidth / scale}px`;
    d.style.height = `${window.innerHeight / scale}px`;
  }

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
        const dx = (e.clientX - start.x) / scale;
        const dy = (e.clientY - start.y) / scale;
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

  function windowOf(element) {
    const top = element && element.closest ? element.closest('.window') : null;
    return top ? Number(top.dataset.handle) : 0;
  }

  function controlIndex(w, element) {
    for (let i = 0; i < w.controls.length; ++i) {
      if (w.controls[i] === element) return i;
    }
    return -1;
  }

  function focusIndex(handle) {
    const w = windows.get(handle);
    return w ? controlIndex(w, document.activeElement) : -1;
  }

  // Keys the dialog manager may take; the rest stay the focused control's.
  function isDialogKey(event, inEdit) {
    const k = event.key;
    if (k === 'Tab' || k === 'Enter' || k === 'Escape' || k === 'F1') return true;
    if (k === 'F10' && event.shiftKey) return true;
    if (k === 'ContextMenu') return true;
    if (event.altKey && (k === 'F4' || k === ' ' || /^[a-zA-Z0-9]$/.test(k))) return true;
    if (k.startsWith('Arrow')) return !inEdit;
    if (/^[a-zA-Z0-9]$/.test(k)) return !inEdit && !event.ctrlKey && !event.metaKey;
    return false;
  }


  function listen(handle, element) {
    element.addEventListener('keydown', (event) => {
      if (menu || element.inert) return;
      const target = event.target;
      const inEdit = target instanceof HTMLInputElement;
      if (!isDialogKey(event, inEdit)) return;
      event.preventDefault();
      event.stopPropagation();
      if (event.key === 'ContextMenu' || (event.key === 'F10' && event.shiftKey)) {
        post({type: 'menu', handle, x: -1, y: -1});
        return;
      }
      const known = Object.prototype.hasOwnProperty.call(api.numbers.key, event.key);
      let code = number('key', known ? event.key : 'other');
      // The on-screen keyboard's Enter finishes typing in a field: there it
      // goes on to the next field, labelled so, rather than end the program.
      if (event.key === 'Enter' && inEdit && touchOnly() && !event.altKey && !event.ctrlKey) code = number('key', 'Tab');
      const character = /^[a-zA-Z0-9]$/.test(event.key) ? event.key.toLowerCase().charCodeAt(0) : 0;
      post({type: 'key', handle, index: focusIndex(handle), code, character,
            shift: event.shiftKey, control: event.ctrlKey || event.metaKey, alt: event.altKey});
    });
    // A press where nothing takes the focus (the desk, a disabled window)
    // would leave it nowhere; on a desktop it stays in the active window.
    element.addEventListener('focusout', (event) => {
      const from = event.target;
      if (event.relatedTarget || !element.classList.contains('active')) return;
      setTimeout(() => {
        if (document.activeElement === document.body && from.isConnected &&
            element.classList.contains('active') && !element.classList.contains('unshown'))
          from.focus({preventScroll: true});
      }, 0);
    });
    element.addEventListener('focusin', (event) => {
      const w = windows.get(handle);
      if (!w) return;
      w.lastFocus = event.target;
      post({type: 'focus', handle, index: controlIndex(w, event.target)});
    });
    element.addEventListener('contextmenu', (event) => {
      // A field keeps the browser's edit menu (Cut, Copy, Paste).
      if (event.target instanceof HTMLInputElement) return;
      event.preventDefault();
      const onControl = event.target.closest('button, input');
      if (onControl && !onControl.classList.contains('sysmenu')) return;
      post({type: 'menu', handle, x: event.clientX / scale, y: event.clientY / scale});
    });
    // A press on a disabled window's background activates its modal popup.
    element.addEventListener('mousedown', () => {
      if (element.inert) post({type: 'activate', handle});
    });
  }

  function imageUrl(bytes) {
    return URL.createObjectURL(new Blob([bytes], {type: 'image/png'}));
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

  function closeMenu(restore) {
    if (!menu) return;
    const element = menu.element;
    const previous = menu.previous;
    menu = null;
    element.remove();
    if (restore && previous && previous.isConnected) previous.focus();
  }

  function openMenu(handle, items, x, y) {
    closeMenu(false);
    const w = windows.get(handle);
    if (!w) return;
    const element = document.createElement('div');
    element.className = 'sysmenu-popup';
    element.setAttribute('role', 'menu');
    element.setAttribute('aria-label', 'System menu');
    const entries = [];
    for (const item of items) {
      if (item.separator) {
        const line = document.createElement('div');
        line.className = 'separator';
        line.setAttribute('role', 'separator');
        element.append(line);
        continue;
      }
      const entry = document.createElement('div');
      entry.className = 'item';
      entry.setAttribute('role', 'menuitem');
      entry.tabIndex = -1;
      const parts = item.text.split('\t');
      const label = parts[0];
      const shortcut = parts[1];
      const mnemonic = label.match(/&([^&])/);
      entry.dataset.mnemonic = mnemonic ? mnemonic[1].toLowerCase() : '';
      const name = document.createElement('span');
      name.textContent = label.replace(/&(.)/g, '$1');
      entry.append(name);
      if (shortcut) {
        const key = document.createElement('span');
        key.className = 'shortcut';
        key.textContent = shortcut;
        entry.append(key);
      }
      entry.addEventListener('click', () => choose(item.id));
      entries.push(entry);
      element.append(entry);
    }
    const choose = (id) => {
      closeMenu(true);
      post({type: 'syscommand', handle, id});
    };
    element.addEventListener('keydown', (event) => {
      event.preventDefault();
      event.stopPropagation();
      const at = entries.indexOf(document.activeElement);
      if (event.key === 'ArrowDown') entries[(at + 1) % entries.length].focus();
      else if (event.key === 'ArrowUp') entries[(at - 1 + entries.length) % entries.length].focus();
      else if (event.key === 'Enter' || event.key === ' ') {
        if (at >= 0) entries[at].click();
      } else if (event.key === 'Escape' || event.key === 'Tab' || (event.key === 'Alt')) {
        closeMenu(true);
      } else {
        const hit = entries.find((e) => e.dataset.mnemonic === event.key.toLowerCase());
        if (hit) hit.click();
      }
    });
    element.addEventListener('focusout', (event) => {
      if (menu && menu.element === element && !element.contains(event.relatedTarget)) closeMenu(false);
    });
    const box = w.element.getBoundingClientRect();
    const left = x < 0 ? box.left / scale : x;
    const top = y < 0 ? (box.top + w.caption.offsetHeight * scale) / scale : y;
    element.style.left = `${left}px`;
    element.style.top = `${top}px`;
    deskElement().append(element);
    menu = {element, handle, previous: document.activeElement};
    if (entries.length) entries[0].focus();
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

  const api = {
    wait() {
      if (events.length) return Promise.resolve();
      return new Promise((resolve) => { wake = resolve; });
    },
    next() { return events.shift(); },
    number,
    screen() {
      fitDesk();
      return [Math.floor(window.innerWidth / scale), Math.floor(window.innerHeight / scale)];
    },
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
      listen(handle, element);
      deskElement().append(element);
    },
    addControl(handle, kind, text, style, x, y, width, height) {
      const w = windows.get(handle);
      const name = nameOf('kind', kind);
      let element;
      if (name === 'push') {
        element = document.createElement('button');
        element.type = 'button';
        element.textContent = text;
        element.addEventListener('click', (event) => {
          // The program's own presses arrive as commands, not as clicks.
          post({type: 'click', handle, index: controlIndex(w, element)});
        });
        // Space presses the button and its release clicks it, once however
        // long it is held, as on the desktop; through the loop.
        element.addEventListener('keydown', (event) => {
          if (event.key === ' ' && !event.altKey && !event.ctrlKey && !event.metaKey) {
            event.preventDefault();
            element.classList.add('pressed');
          }
        });
        element.addEventListener('keyup', (event) => {
          if (event.key !== ' ' || !element.classList.contains('pressed')) return;
          event.preventDefault();
          element.classList.remove('pressed');
          post({type: 'click', handle, index: controlIndex(w, element)});
        });
        element.addEventListener('blur', () => element.classList.remove('pressed'));
      } else if (name === 'edit') {
        element = document.createElement('input');
        element.type = 'text';
        element.spellcheck = false;
        element.autocomplete = 'off';
        element.setAttribute('autocapitalize', 'off');
        element.setAttribute('autocorrect', 'off');
        if (touchOnly()) element.enterKeyHint = 'next';
        element.readOnly = (style & number('style', 'readOnly')) !== 0;
      } else if (name === 'text') {
        // A label element, so that a field it labels can name it as its label.
        element = document.createElement('label');
        element.textContent = text;
        element.addEventListener('click', (event) => event.preventDefault());
      } else {
        element = document.createElement('img');
        element.alt = '';
      }
      if (name !== 'push' && name !== 'edit') {
        // The arrow keys may rest the focus on a label or the picture, but a
        // click on one leaves the focus where it was.
        element.tabIndex = -1;
        element.addEventListener('mousedown', (event) => event.preventDefault());
      }
      element.classList.add('control', name);
      element.style.left = `${x}px`;
      element.style.top = `${y}px`;
      element.style.width = `${width}px`;
      element.style.height = `${height}px`;
      if (name === 'push' || name === 'edit')
        element.tabIndex = (style & number('style', 'tabStop')) ? 0 : -1;
      element.hidden = (style & number('style', 'visible')) === 0;
      w.client.append(element);
      w.controls.push(element);
      return w.controls.length - 1;
    },
    setImage(handle, index, bytes1x, bytes2x) {
      const element = windows.get(handle).controls[index];
      element.src = imageUrl(bytes1x);
      if (bytes2x) element.srcset = `${element.src} 1x, ${imageUrl(bytes2x)} 2x`;
    },
    setIcon(handle, bytes) {
      const w = windows.get(handle);
      if (w) w.icon.src = imageUrl(bytes);
    },
    setStacked(handle, places, rows, sections) {
      const w = windows.get(handle);
      w.stacked = {rows};
      w.element.classList.add('has-stacked');
      places.forEach(([row, column, span], i) => {
        const c = w.controls[i];
        if (!c || row < 0) return;
        c.style.gridRow = `${row + 1}`;
        c.style.gridColumn = `${column + 1} / span ${span}`;
        c.classList.toggle('section-start', sections.includes(row));
      });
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
    restoreFields(texts) { restore = texts; },
    show(handle) {
      const w = windows.get(handle);
      w.element.classList.remove('unshown');
      fitDesk();
      if (restore && !w.owner) {
        // Back to the calculator as it was: its field texts, as if typed.
        const fields = w.controls.filter((c) => c instanceof HTMLInputElement);
        restore.forEach((text, i) => { if (fields[i]) fields[i].value = text; });
        restore = null;
      }
      if (w.pendingFocus >= 0) api.focus(handle, w.pendingFocus);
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
    controlFrame(handle, index) {
      const w = windows.get(handle);
      const c = w.controls[index];
      return [w.element.offsetLeft + w.client.offsetLeft + c.offsetLeft,
              w.element.offsetTop + w.client.offsetTop + c.offsetTop, c.offsetWidth, c.offsetHeight];
    },
    hide(handle) {
      const w = windows.get(handle);
      if (w) w.element.classList.add('unshown');
    },
    destroy(handle) {
      const w = windows.get(handle);
      if (!w) return;
      if (menu && menu.handle === handle) closeMenu(false);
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
        api.focus(handle, w.pendingFocus);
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
    text(handle, index) {
      const c = windows.get(handle).controls[index];
      return c instanceof HTMLInputElement ? c.value : c.textContent;
    },
    setText(handle, index, text) {
      const c = windows.get(handle).controls[index];
      if (c instanceof HTMLInputElement) c.value = text;
      else c.textContent = text;
    },
    visible(handle, index) { return !windows.get(handle).controls[index].hidden; },
    enabled(handle, index) { return !windows.get(handle).controls[index].disabled; },
    focus(handle, index) {
      const w = windows.get(handle);
      if (w.element.classList.contains('unshown')) {
        w.pendingFocus = index;
        return;
      }
      const c = w.controls[index];
      c.focus();
      if (c instanceof HTMLInputElement) c.select();
    },
    focusedControl(handle) {
      const w = windows.get(handle);
      if (w && w.pendingFocus >= 0) return w.pendingFocus;
      return focusIndex(handle);
    },
    setDefaultLook(handle, index) {
      const w = windows.get(handle);
      w.controls.forEach((c, i) => c.classList.toggle('default', i === index));
    },
    setHints(handle, index, name, description, tip) {
      const c = windows.get(handle).controls[index];
      if (name) c.setAttribute('aria-label', name);
      if (description) c.setAttribute('aria-description', description);
      // A tip that says what the name says would be read twice.
      if (tip && tip !== name) c.title = tip;
    },
    setLabel(handle, index, label) {
      const w = windows.get(handle);
      const control = w.controls[index];
      const found = w.controls.find((c) => c.classList.contains('text') && c.textContent === label);
      if (!found) return;
      // The field's own name (aria-label) stays its name; the label is its
      // label for assistive technology.
      control.id = control.id || `control-${handle}-${index}`;
      found.htmlFor = control.id;
    },
    openMenu(handle, items, x, y) { openMenu(handle, items, x, y); },

    // A message box: the choice arrives as a 'box' event.
    messageBox(handle, owner, caption, text, buttons) {
      api.createWindow(handle, owner, caption, 0, 0, '');
      const w = windows.get(handle);
      w.element.classList.add('message-box');
      w.element.setAttribute('role', 'alertdialog');
      w.client.style.width = '';
      w.client.style.height = '';
      const message = document.createElement('p');
      message.className = 'message';
      message.id = `message-${handle}`;
      message.textContent = text;
      w.element.setAttribute('aria-describedby', message.id);
      const row = document.createElement('div');
      row.className = 'buttons';
      for (const button of buttons) {
        const b = document.createElement('button');
        b.type = 'button';
        b.textContent = button[1];
        b.addEventListener('click', () => post({type: 'box', handle, id: button[0]}));
        row.append(b);
      }
      w.client.append(message, row);
      w.element.addEventListener('keydown', (event) => {
        if (event.key === 'Escape') {
          event.preventDefault();
          post({type: 'box', handle, id: buttons[buttons.length - 1][0]});
        }
      });
      w.element.classList.remove('unshown');
      const box = w.element;
      box.style.left = `${Math.max(0, (window.innerWidth / scale - box.offsetWidth) / 2)}px`;
      box.style.top = `${Math.max(0, (window.innerHeight / scale - box.offsetHeight) / 3)}px`;
      api.activate(handle);
      row.firstChild.focus();
    },

    // The help window: the model's HTML, its pictures and its history.
    showHelp(html, title, topic, pictures, left, top, width, height, ownerHandle) {
      if (!help) help = makeHelp();
      const body = new DOMParser().parseFromString(html, 'text/html').body;
      for (const img of body.querySelectorAll('img')) {
        const index = Number((img.getAttribute('src') || '').replace('picture:', ''));
        if (index in pictures) img.src = imageUrl(pictures[index]);
        else img.remove();
      }
      help.text.replaceChildren(...body.childNodes);
      help.title.textContent = title;
      help.window.style.left = `${left}px`;
      help.window.style.top = `${top}px`;
      help.window.style.width = `${width}px`;
      help.window.style.height = `${height}px`;
      help.window.hidden = false;
      deskElement().classList.add('help-open');
      help.owner = ownerHandle;
      help.text.scrollTop = topicOffset(topic);
      help.back.disabled = true;
      help.forward.disabled = true;
      help.text.focus({preventScroll: true});
    },
    helpScroll(offset, canBack, canForward) {
      if (!help) return;
      if (offset >= 0) help.text.scrollTop = offset;
      help.back.disabled = !canBack;
      help.forward.disabled = !canForward;
    },
    closeHelp() {
      if (help) help.window.hidden = true;
      deskElement().classList.remove('help-open');
    },
    placeHelp(left, top) {
      if (!help) return;
      help.window.style.left = `${left}px`;
      help.window.style.top = `${top}px`;
    },
    helpFrame() {
      if (!help || help.window.hidden) return [0, 0, 0, 0];
      const h = help.window;
      return [h.offsetLeft, h.offsetTop, h.offsetWidth, h.offsetHeight];
    },
    helpChrome() {
      if (!help) help = makeHelp();
      const was = help.window.hidden;
      help.window.hidden = false;
      const chrome = [help.window.offsetHeight - help.text.clientHeight, help.window.offsetWidth - help.text.clientWidth];
      help.window.hidden = was;
      return chrome;
    },
    // The program has ended: the page says so, and offers to start again.
    ended(code) {
      closeMenu(false);
      if (help) help.window.remove();
      // The field texts stay in the page's memory only, for going back.
      const main = [...windows.values()].find((w) => !w.owner);
      const fields = main ? main.controls.filter((c) => c instanceof HTMLInputElement).map((c) => c.value) : [];
      for (const handle of [...windows.keys()]) api.destroy(handle);
      gone = true;
      listening.abort();
      deskElement().classList.remove('help-open', 'narrow');
      document.dispatchEvent(new CustomEvent('ampliq-ended', {detail: {code, fields}}));
    },
  };

  // Where a topic's anchor puts the text's scroll: its block at the top.
  function topicOffset(name) {
    const text = help.text;
    if (!name) return 0;
    for (const a of text.querySelectorAll('a[name]')) {
      if (a.getAttribute('name') !== name) continue;
      const block = a.closest('h1, h2, h3, h4, h5, h6, p, li, pre, table') || a;
      return block.offsetTop - text.offsetTop;
    }
    return 0;
  }

  // The reader goes to a topic: the program's help history decides what Back
  // and Forward do (helpScroll answers).
  function helpGo(name) {
    post({type: 'help', code: number('help', 'go'), x: topicOffset(name), y: help.text.scrollTop});
  }

  function helpStep(by) {
    post({type: 'help', code: number('help', by < 0 ? 'back' : 'forward'), y: help.text.scrollTop});
  }

  function makeHelp() {
    const element = document.createElement('section');
    element.className = 'help-window';
    element.setAttribute('role', 'dialog');
    element.setAttribute('aria-labelledby', 'help-title');
    element.hidden = true;
    const bar = document.createElement('div');
    bar.className = 'caption';
    const title = document.createElement('span');
    title.className = 'title';
    title.id = 'help-title';
    const close = document.createElement('button');
    close.type = 'button';
    close.className = 'close';
    close.setAttribute('aria-label', 'Close help');
    close.textContent = '\u00D7';
    bar.append(title, close);
    const tools = document.createElement('div');
    tools.className = 'help-tools';
    const button = (label, key) => {
      const b = document.createElement('button');
      b.type = 'button';
      b.textContent = label;
      b.title = key;
      tools.append(b);
      return b;
    };
    const contents = button('Contents', 'Alt+Home');
    const back = button('Back', 'Alt+Left');
    const forward = button('Forward', 'Alt+Right');
    const text = document.createElement('div');
    text.className = 'help-text';
    text.tabIndex = 0;
    text.setAttribute('role', 'document');
    element.append(bar, tools, text);
    deskElement().append(element);
    const state = {window: element, title, text, back, forward, owner: 0};
    dragBy(bar, element, () => {});
    // The corner's grip resizes it, down to the least that still reads.
    const grip = document.createElement('div');
    grip.className = 'help-grip';
    grip.setAttribute('aria-hidden', 'true');
    element.append(grip);
    dragBy(grip, element, () => {}, {width: 240, height: 160});
    const hide = () => {
      element.hidden = true;
      deskElement().classList.remove('help-open');
      const w = windows.get(state.owner);
      if (w) {
        const inner = [...windows.values()].find((o) => o.owner === state.owner);
        // The focus goes back to where it was in the window in front.
        const front = inner || w;
        const control = front.lastFocus && front.lastFocus.isConnected ? front.lastFocus
          : front.element.querySelector('.control:not([hidden])');
        if (control) control.focus();
        post({type: 'refocus', handle: state.owner});
      }
    };
    close.addEventListener('click', hide);
    contents.addEventListener('click', () => helpGo(''));
    back.addEventListener('click', () => helpStep(-1));
    forward.addEventListener('click', () => helpStep(1));
    text.addEventListener('click', (event) => {
      const link = event.target.closest('a[href]');
      if (!link) return;
      event.preventDefault();
      const href = link.getAttribute('href');
      if (href.startsWith('#')) helpGo(href.slice(1));
    });
    element.addEventListener('keydown', (event) => {
      let handled = true;
      if (event.key === 'Escape') hide();
      else if (event.altKey && event.key === 'ArrowLeft') helpStep(-1);
      else if (event.altKey && event.key === 'ArrowRight') helpStep(1);
      else if (event.altKey && event.key === 'Home') helpGo('');
      else handled = false;
      if (handled) {
        event.preventDefault();
        event.stopPropagation();
      }
    });
    return state;
  }

  // Leaving the page (Back, a reload) while fields hold values asks first:
  // they live nowhere else.
  window.addEventListener('beforeunload', (event) => {
    const held = [...windows.values()].some((w) =>
      w.controls.some((c) => c instanceof HTMLInputElement && c.value !== ''));
    if (!gone && held) {
      event.preventDefault();
      event.returnValue = '';
    }
  }, page);

  // A resize, a rotation or a zoom: the layout is chosen again, and the
  // program puts every window back in view.
  window.addEventListener('resize', () => {
    if (gone || !windows.size) return;
    fitDesk();
    post({type: 'screen'});
  }, page);
  return api;
})();
