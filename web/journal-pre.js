// Runs inside the program's module before it starts: the journal's folder is kept in the
// browser's storage (IndexedDB, through emscripten's IDBFS). It is read in before the program
// starts, so the journal is there before the title, and written back after every change the
// program makes (Module.journalChanged, called by the program). A browser that refuses the
// storage leaves the folder in memory: the journal lasts for this visit, and the page says so.
Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  var folder = '/tagebuch';
  var kept = true;
  var busy = false;
  var again = false;
  ENV['VESTREL_JOURNAL'] = folder + '/tagebuch.jsonl';
  Module.journalFile = ENV['VESTREL_JOURNAL'];
  FS.mkdir(folder);

  function refused(error) {
    kept = false;
    console.warn('Tagebuch: ' + error);
    if (Module.page && Module.page.journalRefused) Module.page.journalRefused();
  }

  Module.journalChanged = function () {
    if (!kept) return;
    if (busy) {
      again = true;
      return;
    }
    busy = true;
    FS.syncfs(false, function (error) {
      busy = false;
      if (error) refused(error);
      if (again) {
        again = false;
        Module.journalChanged();
      }
    });
  };
  // For the page and its test: whether a write-back is still under way.
  Module.journalBusy = function () {
    return busy || again;
  };

  try {
    FS.mount(IDBFS, {}, folder);
  } catch (error) {
    refused(error);
    return;
  }
  addRunDependency('tagebuch');
  try {
    FS.syncfs(true, function (error) {
      if (error) refused(error);
      removeRunDependency('tagebuch');
    });
  } catch (error) {
    refused(error);
    removeRunDependency('tagebuch');
  }
});
