// Runs inside the program's module before it starts: the page's address may carry the one
// test setting, ?clock=YYYY-MM-DDTHH:MM:SS.hh, which fixes the clock as VESTREL_CLOCK does
// for the headless backend (and with it the cards that are laid). Nothing else of the
// address reaches the program.
Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  var clock = new URLSearchParams(location.search).get('clock');
  if (clock !== null) ENV['VESTREL_CLOCK'] = clock;
});
