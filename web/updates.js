// The page's side of its service worker (sw.js): registers it, so the site runs without a
// network after the first visit, and starts a new version only when nothing is lost by it.
// A version that became complete while the page was closed starts before the program does;
// one that becomes complete during a reading is offered in one quiet line with a button.
'use strict';

window.VestrelUpdates = (function () {
  const words = window.VestrelEdition ? window.VestrelEdition.words : (german) => german;
  const line = document.getElementById('update');
  const notice = document.getElementById('notice');
  let switching = false;
  let fresh = () => false;
  let beforeSwitch = () => {};

  function reload() {
    switching = true;
    beforeSwitch();
    location.reload();
  }

  // The waiting version takes over, and the page loads again from it.
  function startWaiting(registration) {
    if (switching) return;
    if (!registration.waiting) {
      reload();
      return;
    }
    switching = true;
    beforeSwitch();
    navigator.serviceWorker.addEventListener('controllerchange', () => location.reload());
    registration.waiting.postMessage('start-new-version');
  }

  function offer(registration) {
    line.hidden = false;
    document.getElementById('update-start').onclick = () => startWaiting(registration);
  }

  // A version is complete and waits while this page runs an older one (a version is active
  // already, so this is not the first).
  function watch(registration) {
    const track = (worker) => {
      if (!worker) return;
      worker.addEventListener('statechange', () => {
        if (worker.state === 'installed' && registration.active) offer(registration);
      });
    };
    if (registration.waiting && registration.active) offer(registration);
    track(registration.installing);
    registration.addEventListener('updatefound', () => track(registration.installing));
  }

  // Another version took over this page without its asking (it started as the last page of
  // the old one went, or from another tab): a page that has not begun loads again from it,
  // one in a reading offers to. The first visit's worker taking over the page is no change.
  function watchController() {
    if (!navigator.serviceWorker.controller) return;
    navigator.serviceWorker.addEventListener('controllerchange', () => {
      if (switching) return;
      if (fresh()) reload();
      else {
        line.hidden = false;
        document.getElementById('update-start').onclick = reload;
      }
    });
  }

  // At the page's start: fresh() says whether the program has not begun yet (nothing typed
  // or tapped), when a waiting version may replace the page at once; leaving() is called
  // before the page reloads for a new version.
  function begin(isFresh, leaving) {
    if (!('serviceWorker' in navigator)) return;
    fresh = isFresh;
    beforeSwitch = leaving;
    watchController();
  }

  // Once the program runs, so that the worker's copies of the big files are the ones the
  // page has just loaded (revalidated, not sent again), and a waiting version is started
  // only when nothing of this page is in flight any more (a worker that still answers
  // requests keeps its successor waiting).
  function register() {
    if (!('serviceWorker' in navigator)) return;
    navigator.serviceWorker.getRegistration().then((registration) => {
      if (registration && registration.waiting && registration.active && fresh()) startWaiting(registration);
    }, () => {});
    navigator.serviceWorker.register('sw.js').then(watch, (error) => {
      notice.textContent = error && error.name === 'SecurityError'
        ? words('Ohne Offline-Kopie: Der Browser erlaubt dieser Seite keinen Speicher.',
          'No offline copy: the browser allows this page no storage.')
        : words('Ohne Offline-Kopie: Sie ließ sich nicht anlegen.', 'No offline copy: it could not be made.');
      notice.hidden = false;
    });
  }

  return { begin, register };
})();
