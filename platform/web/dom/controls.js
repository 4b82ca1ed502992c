// The controls of a dialog template as the page's elements: buttons, fields,
// labels and pictures, their texts, looks and names for assistive technology.
function ampliqDomControls(dom) {
  const number = dom.number, nameOf = dom.nameOf, post = dom.post, touchOnly = dom.touchOnly,
        imageUrl = dom.imageUrl, windows = dom.windows;

  Object.assign(dom.api, {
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
          post({type: 'click', handle, index: dom.controlIndex(w, element)});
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
          post({type: 'click', handle, index: dom.controlIndex(w, element)});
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
    controlFrame(handle, index) {
      const w = windows.get(handle);
      const c = w.controls[index];
      return [w.element.offsetLeft + w.client.offsetLeft + c.offsetLeft,
              w.element.offsetTop + w.client.offsetTop + c.offsetTop, c.offsetWidth, c.offsetHeight];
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
  });
}
