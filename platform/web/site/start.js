// Starts the program on the page, and again after it has ended. Each start
// is a new instance of the module: nothing of the last run is kept.
import createAmpliq from './ampliq.mjs';

const ended = document.getElementById('ended');
const loading = document.getElementById('loading');
const again = document.getElementById('start-again');

async function start() {
  ended.hidden = true;
  loading.hidden = false;
  const module = await createAmpliq({
    print: (text) => console.log(text),
    printErr: (text) => console.error(text),
  });
  loading.hidden = true;
  module.callMain([]);
}

document.addEventListener('ampliq-ended', () => {
  ended.hidden = false;
  again.focus();
});
again.addEventListener('click', () => start());

if ('serviceWorker' in navigator && location.protocol !== 'file:') {
  navigator.serviceWorker.register('sw.js').catch(() => {});
}

start();
