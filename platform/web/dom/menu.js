// The system menu: a popup of the program's items, driven by the keyboard
// as on the desktop, its choice posted as a system command.
function ampliqDomMenu(dom) {
  const post = dom.post, deskElement = dom.deskElement, windows = dom.windows;

  function closeMenu(restore) {
    if (!dom.menu) return;
    const element = dom.menu.element;
    const previous = dom.menu.previous;
    dom.menu = null;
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
      if (dom.menu && dom.menu.element === element && !element.contains(event.relatedTarget)) closeMenu(false);
    });
    const box = w.element.getBoundingClientRect();
    const left = x < 0 ? box.left / dom.scale : x;
    const top = y < 0 ? (box.top + w.caption.offsetHeight * dom.scale) / dom.scale : y;
    element.style.left = `${left}px`;
    element.style.top = `${top}px`;
    deskElement().append(element);
    dom.menu = {element, handle, previous: document.activeElement};
    if (entries.length) entries[0].focus();
  }

  Object.assign(dom.api, {
    openMenu(handle, items, x, y) { openMenu(handle, items, x, y); },
  });
  Object.assign(dom, {closeMenu});
}
