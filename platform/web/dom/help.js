// The help window: the model's HTML, its pictures, its tools and history (the
// program's), and the keys it takes.
function ampliqDomHelp(dom) {
  const number = dom.number, post = dom.post, deskElement = dom.deskElement,
        imageUrl = dom.imageUrl, windows = dom.windows;

  // Where a topic's anchor puts the text's scroll: its block at the top.
  function topicOffset(name) {
    const text = dom.help.text;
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
    post({type: 'help', code: number('help', 'go'), x: topicOffset(name), y: dom.help.text.scrollTop});
  }

  function helpStep(by) {
    post({type: 'help', code: number('help', by < 0 ? 'back' : 'forward'), y: dom.help.text.scrollTop});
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
    dom.dragBy(bar, element, () => {});
    // The corner's grip resizes it, down to the least that still reads.
    const grip = document.createElement('div');
    grip.className = 'help-grip';
    grip.setAttribute('aria-hidden', 'true');
    element.append(grip);
    dom.dragBy(grip, element, () => {}, {width: 240, height: 160});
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

  Object.assign(dom.api, {
    // The help window: the model's HTML, its pictures and its history.
    showHelp(html, title, topic, pictures, left, top, width, height, ownerHandle) {
      if (!dom.help) dom.help = makeHelp();
      const body = new DOMParser().parseFromString(html, 'text/html').body;
      for (const img of body.querySelectorAll('img')) {
        const index = Number((img.getAttribute('src') || '').replace('picture:', ''));
        if (index in pictures) img.src = imageUrl(pictures[index]);
        else img.remove();
      }
      dom.help.text.replaceChildren(...body.childNodes);
      dom.help.title.textContent = title;
      dom.help.window.style.left = `${left}px`;
      dom.help.window.style.top = `${top}px`;
      dom.help.window.style.width = `${width}px`;
      dom.help.window.style.height = `${height}px`;
      dom.help.window.hidden = false;
      deskElement().classList.add('help-open');
      dom.help.owner = ownerHandle;
      dom.help.text.scrollTop = topicOffset(topic);
      dom.help.back.disabled = true;
      dom.help.forward.disabled = true;
      dom.help.text.focus({preventScroll: true});
    },
    helpScroll(offset, canBack, canForward) {
      if (!dom.help) return;
      if (offset >= 0) dom.help.text.scrollTop = offset;
      dom.help.back.disabled = !canBack;
      dom.help.forward.disabled = !canForward;
    },
    closeHelp() {
      if (dom.help) dom.help.window.hidden = true;
      deskElement().classList.remove('help-open');
    },
    placeHelp(left, top) {
      if (!dom.help) return;
      dom.help.window.style.left = `${left}px`;
      dom.help.window.style.top = `${top}px`;
    },
    helpFrame() {
      if (!dom.help || dom.help.window.hidden) return [0, 0, 0, 0];
      const h = dom.help.window;
      return [h.offsetLeft, h.offsetTop, h.offsetWidth, h.offsetHeight];
    },
    helpChrome() {
      if (!dom.help) dom.help = makeHelp();
      const was = dom.help.window.hidden;
      dom.help.window.hidden = false;
      const h = dom.help.window, text = dom.help.text;
      const chrome = [h.offsetHeight - text.clientHeight, h.offsetWidth - text.clientWidth];
      dom.help.window.hidden = was;
      return chrome;
    },
  });
}
