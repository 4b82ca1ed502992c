// Starts the program on the page, and again after it has ended. Each start
// is a new instance of the module: nothing of the last run is kept.
import createAmpliq from './ampliq.mjs';

const ended = document.getElementById('ended');
const endedTitle = document.getElementById('ended-title');
const loading = document.getElementById('loading');
const again = document.getElementById('start-again');

async function start() {
  ended.hidden = true;
  loading.hidden = false;
  const module = await createAmpliq({
    print: (text) => console.log(text),
    printErr: (text) => console.error(text),
    // A fault inside the program ends it; the page says so rather than
    // leave a window that no longer answers.
    onAbort: () => {
      document.querySelectorAll('#desk > *').forEach((e) => e.remove());
      showEnded('Ampliq stopped after an internal error.');
    },
  });
  loading.hidden = true;
  module.callMain([]);
}

function showEnded(title) {
  endedTitle.textContent = title;
  ended.hidden = false;
  again.focus();
}

document.addEventListener('ampliq-ended', () => showEnded('Ampliq has ended.'));
again.addEventListener('click', () => start());

if ('serviceWorker' in navigator && location.protocol !== 'file:') {
  navigator.serviceWorker.register('sw.js').catch(() => {});
}

start();
