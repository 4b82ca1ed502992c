// The narrow layout and the desk's scale: the classic window where it fits,
// grown to a legible size on a touch screen, else stacked from the template.
function ampliqDomLayout(dom) {
  const number = dom.number, deskElement = dom.deskElement, coarse = dom.coarse,
        windows = dom.windows;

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
    dom.scale = 1;
    if (main) {
      const need = classicNeeds(main);
      const margin = 8;
      narrow = need.width * need.grow + 2 * margin > window.innerWidth ||
               need.height * need.grow + 2 * margin > window.innerHeight;
      if (!narrow) dom.scale = need.grow;
    }
    d.classList.toggle('narrow', narrow);
    d.classList.toggle('touch', coarse());
    d.style.transform = dom.scale === 1 ? '' : `scale(${dom.scale})`;
    d.style.width = `${window.innerWidth / dom.scale}px`;
    d.style.height = `${window.innerHeight / dom.scale}px`;
  }

  Object.assign(dom.api, {
    screen() {
      fitDesk();
      return [Math.floor(window.innerWidth / dom.scale), Math.floor(window.innerHeight / dom.scale)];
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
  });
  Object.assign(dom, {fitDesk});
}
