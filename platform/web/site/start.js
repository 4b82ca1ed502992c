// Starts the program on the page, and again after it has ended. Each start
// is a new instance of the module: nothing of the last run is kept, except
// that the page may offer the last field texts back (held in this page's
// memory only, never stored).
const ended = document.getElementById('ended');
const endedTitle = document.getElementById('ended-title');
const endedNote = document.getElementById('ended-note');
const loading = document.getElementById('loading');
const again = document.getElementById('start-again');
const goBack = document.getElementById('go-back');
const failed = document.getElementById('failed');
const failedWhy = document.getElementById('failed-why');

// A start that has not shown the calculator by then has failed.
const kStartLimitMs = 20000;
let lastFields = [];
let createAmpliq = null;

function fail(why) {
  loading.hidden = true;
  ended.hidden = true;
  document.querySelectorAll('#desk > *').forEach((e) => e.remove());
  failedWhy.textContent = why;
  failed.hidden = false;
  document.getElementById('reload').focus();
}

async function start(fields) {
  ended.hidden = true;
  failed.hidden = true;
  loading.hidden = false;
  const watchdog = setTimeout(() => {
    if (!document.querySelector('#desk .window')) {
      fail('It did not finish loading. The connection may be slow or broken.');
    }
  }, kStartLimitMs);
  try {
    if (!createAmpliq) createAmpliq = (await import('./ampliq.mjs')).default;
    const module = await createAmpliq({
      print: (text) => console.log(text),
      printErr: (text) => console.error(text),
      // A fault inside the program ends it; the page says so rather than
      // leave a window that no longer answers.
      onAbort: () => {
        document.querySelectorAll('#desk > *').forEach((e) => e.remove());
        showEnded('Ampliq stopped after an internal error.', []);
      },
    });
    loading.hidden = true;
    if (fields && fields.length) module.ampliqDom.restoreFields(fields);
    module.callMain([]);
    clearTimeout(watchdog);
  } catch (error) {
    clearTimeout(watchdog);
    fail(`Its files could not be loaded (${error && error.message ? error.message : error}).`);
  }
}

function showEnded(title, fields) {
  endedTitle.textContent = title;
  lastFields = fields;
  const kept = fields.some((t) => t !== '');
  goBack.hidden = !kept;
  endedNote.textContent = kept ? 'The values are still on this page: go back to them, or start again with none.'
    : 'Nothing was kept. Start it again to work with new values.';
  ended.hidden = false;
  (kept ? goBack : again).focus();
}

document.addEventListener('ampliq-ended', (event) =>
  showEnded('Ampliq has ended.', (event.detail && event.detail.fields) || []));
again.addEventListener('click', () => start([]));
goBack.addEventListener('click', () => start(lastFields));
document.getElementById('reload').addEventListener('click', () => location.reload());

if ('serviceWorker' in navigator && location.protocol !== 'file:') {
  navigator.serviceWorker.register('sw.js', {updateViaCache: 'none'}).catch(() => {});
}

start([]);
