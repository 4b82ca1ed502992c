// What the other parts of the page's side share: the program's event queue,
// the numbers shared with C++, the desk and its windows, the pointer's kind.
function ampliqDomPage() {
  const dom = {
    api: {},
    events: [],
    wake: null,
    windows: new Map(),  // handle -> {element, client, controls, owner}
    desk: null,
    scale: 1,
    menu: null,  // the open system menu: {element, handle, items}
    help: null,  // the help window's state
    gone: false,  // the program has ended: the page's listeners leave it alone
    restore: null,  // field texts to put back at the next start
    lastFields: [],  // the main window's field texts when it went
  };
  // The page-wide listeners go with this instance, so that an ended one is freed.
  dom.listening = new AbortController();
  dom.page = {signal: dom.listening.signal};

  // The numbers shared with C++, by group and name (page_numbers.h): a name
  // the table lacks is a fault, not a guess.
  dom.number = (group, name) => {
    const numbers = dom.api.numbers;
    const value = numbers && numbers[group] ? numbers[group][name] : undefined;
    if (value === undefined) throw new Error(`no number ${group}.${name}`);
    return value;
  };

  dom.nameOf = (group, value) => {
    const names = dom.api.numbers[group];
    for (const name of Object.keys(names)) {
      if (names[name] === value) return name;
    }
    throw new Error(`no ${group} numbered ${value}`);
  };

  dom.post = (event) => {
    dom.events.push(event);
    if (dom.wake) {
      const resume = dom.wake;
      dom.wake = null;
      resume();
    }
  };

  dom.deskElement = () => {
    if (!dom.desk) {
      dom.desk = document.getElementById('desk');
      // A press on the desk, or on a window that a modal dialog disables
      // (inert, so the press lands on the desk), leaves the focus where it
      // is, as on a desktop, and brings the dialog to the front.
      document.addEventListener('mousedown', (event) => {
        const target = event.target instanceof Element ? event.target : null;
        if (dom.gone || !dom.windows.size ||
            (target && target.closest('.window:not([inert]), .sysmenu-popup, .help-window, #ended')))
          return;
        event.preventDefault();
        const handle = dom.api.activeWindow();
        if (handle) dom.post({type: 'activate', handle});
      }, dom.page);
    }
    return dom.desk;
  };

  dom.touchOnly = () => matchMedia('(pointer: coarse)').matches && !matchMedia('(any-pointer: fine)').matches;
  dom.coarse = () => matchMedia('(pointer: coarse)').matches;
  dom.imageUrl = (bytes) => URL.createObjectURL(new Blob([bytes], {type: 'image/png'}));

  Object.assign(dom.api, {
    wait() {
      if (dom.events.length) return Promise.resolve();
      return new Promise((resolve) => { dom.wake = resolve; });
    },
    next() { return dom.events.shift(); },
    number: dom.number,
  });
  return dom;
}
