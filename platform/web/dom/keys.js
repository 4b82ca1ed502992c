// Keys and focus: which keys go to the dialog manager (the rest stay the
// focused control's), and where the focus is and goes.
function ampliqDomKeys(dom) {
  const number = dom.number, post = dom.post, touchOnly = dom.touchOnly, windows = dom.windows;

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
      if (dom.menu || element.inert) return;
      const target = event.target;
      const inEdit = target instanceof HTMLInputElement;
      if (!isDialogKey(event, inEdit)) return;
      event.preventDefault();
      event.stopPropagation();
      if (event.key === 'ContextMenu' || (event.key === 'F10' && event.shiftKey)) {
        post({type: 'menu', handle, x: -1, y: -1});
        return;
      }
      const known = Object.prototype.hasOwnProperty.call(dom.api.numbers.key, event.key);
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
      post({type: 'menu', handle, x: event.clientX / dom.scale, y: event.clientY / dom.scale});
    });
    // A press on a disabled window's background activates its modal popup.
    element.addEventListener('mousedown', () => {
      if (element.inert) post({type: 'activate', handle});
    });
  }

  Object.assign(dom.api, {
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
  });
  Object.assign(dom, {controlIndex, focusIndex, listen});
}
