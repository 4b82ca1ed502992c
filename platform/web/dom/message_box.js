// A message box: its text and buttons; the choice arrives as a 'box' event.
function ampliqDomMessageBox(dom) {
  const post = dom.post, windows = dom.windows;

  Object.assign(dom.api, {
    messageBox(handle, owner, caption, text, buttons) {
      dom.api.createWindow(handle, owner, caption, 0, 0, '');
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
      box.style.left = `${Math.max(0, (window.innerWidth / dom.scale - box.offsetWidth) / 2)}px`;
      box.style.top = `${Math.max(0, (window.innerHeight / dom.scale - box.offsetHeight) / 3)}px`;
      dom.api.activate(handle);
      row.firstChild.focus();
    },
  });
}
