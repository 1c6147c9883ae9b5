// Runs inside the program's module before it starts: the page's address may carry the one
// test setting, ?clock=YYYY-MM-DDTHH:MM:SS.hh, which fixes the clock as VESTREL_CLOCK does
// for the headless backend (and with it the cards that are laid). Nothing else of the
// address reaches the program. The page's edition is the program's (VESTREL_LANG).
Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  var clock = new URLSearchParams(location.search).get('clock');
  if (clock !== null) ENV['VESTREL_CLOCK'] = clock;
  if (window.VestrelEdition) ENV['VESTREL_LANG'] = window.VestrelEdition.lang;
});

// The program sleeps in its waits, so its main function returns long after the runtime
// started it, to no one; the end of that last sleep brings its exit code to onExit.
Module.postRun = Module.postRun || [];
Module.postRun.push(function () {
  if (Asyncify.currData) {
    Asyncify.whenDone().then(function (code) {
      if (Module.onExit) Module.onExit(code);
    });
  }
});
