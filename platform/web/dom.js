// The browser's side of the web backend: windows and controls as DOM
// elements on the page's desk, and the user's input queued as events for the
// program's loop (dom.cpp), which waits for them. The rules (which key does
// what, the default button, where a window goes) are the framework's, in
// C++; this side only draws and listens. Its parts, by job, are in dom/ and
// come before this file in the program's link (web_program.cmake).
Module['ampliqDom'] = (() => {
  const dom = ampliqDomPage();
  ampliqDomLayout(dom);
  ampliqDomWindow(dom);
  ampliqDomKeys(dom);
  ampliqDomControls(dom);
  ampliqDomMenu(dom);
  ampliqDomMessageBox(dom);
  ampliqDomHelp(dom);
  const windows = dom.windows;

  // The program has ended: the page says so, and offers to start again.
  dom.api.ended = (code) => {
    dom.closeMenu(false);
    if (dom.help) dom.help.window.remove();
    for (const handle of [...windows.keys()]) dom.api.destroy(handle);
    const fields = dom.lastFields;
    dom.gone = true;
    dom.listening.abort();
    dom.deskElement().classList.remove('help-open', 'narrow');
    document.dispatchEvent(new CustomEvent('ampliq-ended', {detail: {code, fields}}));
  };

  // Leaving the page (Back, a reload) while fields hold values asks first:
  // they live nowhere else.
  window.addEventListener('beforeunload', (event) => {
    const held = [...windows.values()].some((w) =>
      w.controls.some((c) => c instanceof HTMLInputElement && c.value !== ''));
    if (!dom.gone && held) {
      event.preventDefault();
      event.returnValue = '';
    }
  }, dom.page);

  // A resize, a rotation or a zoom: the layout is chosen again, and the
  // program puts every window back in view.
  window.addEventListener('resize', () => {
    if (dom.gone || !windows.size) return;
    dom.fitDesk();
    dom.post({type: 'screen'});
  }, dom.page);
  return dom.api;
})();
