// The page's side of its service worker (sw.js): registers it, so the site runs without a
// network after the first visit, and starts a new version only when nothing is lost by it.
// A version that became complete while the page was closed starts before the program does;
// one that becomes complete during a reading is offered in one quiet line with a button.
'use strict';

window.VestrelUpdates = (function () {
  const line = document.getElementById('update');
  const notice = document.getElementById('notice');
  let switching = false;
  let beforeSwitch = () => {};

  // The waiting version takes over, and the page loads again from it.
  function startWaiting(registration) {
    if (switching || !registration.waiting) return;
    switching = true;
    beforeSwitch();
    navigator.serviceWorker.addEventListener('controllerchange', () => location.reload());
    registration.waiting.postMessage('start-new-version');
  }

  function offer(registration) {
    line.hidden = false;
    document.getElementById('update-start').onclick = () => startWaiting(registration);
  }

  // A version is complete and waits while this page runs an older one.
  function watch(registration) {
    if (registration.waiting && navigator.serviceWorker.controller) offer(registration);
    registration.addEventListener('updatefound', () => {
      const worker = registration.installing;
      worker.addEventListener('statechange', () => {
        if (worker.state === 'installed' && navigator.serviceWorker.controller) offer(registration);
      });
    });
  }

  // fresh() says whether the program has not begun yet (nothing shown, nothing typed), when a
  // waiting version may replace the page at once; leaving() is called before the page
  // reloads for a new version.
  function begin(fresh, leaving) {
    if (!('serviceWorker' in navigator)) return;
    beforeSwitch = leaving;
    navigator.serviceWorker.getRegistration().then((registration) => {
      if (registration && registration.waiting && navigator.serviceWorker.controller && fresh()) startWaiting(registration);
    }, () => {});
  }

  // Once the program runs, so that the worker's copies of the big files are the ones the
  // page has just loaded (revalidated, not sent again).
  function register() {
    if (!('serviceWorker' in navigator)) return;
    navigator.serviceWorker.register('sw.js').then(watch, (error) => {
      notice.textContent = error && error.name === 'SecurityError'
        ? 'Ohne Offline-Kopie: Der Browser erlaubt dieser Seite keinen Speicher.'
        : 'Ohne Offline-Kopie: Sie ließ sich nicht anlegen.';
      notice.hidden = false;
    });
  }

  return { begin, register };
})();
