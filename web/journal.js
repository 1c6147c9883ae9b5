// The journal's two buttons on the page: "Tagebuch sichern" downloads the journal file as
// tagebuch.jsonl, "Tagebuch einlesen" merges a chosen file into it by the readings' ids (the
// program does the merging, as `vestrel --tagebuch-einlesen` does on the desktop). And the
// notice when the browser refuses to keep the journal.
'use strict';

(function () {
  const words = window.VestrelEdition ? window.VestrelEdition.words : (german) => german;
  const save = document.getElementById('journal-save');
  const load = document.getElementById('journal-load');
  const chooser = document.getElementById('journal-file');
  const notice = document.getElementById('journal-notice');

  function say(text) {
    notice.textContent = text;
    notice.hidden = false;
  }

  Module.page.journalRefused = () =>
    say(words('Ihr Browser bewahrt nichts auf: das Tagebuch gilt nur für diesen Besuch. Mit „Tagebuch sichern“ nehmen Sie es mit.',
      'Your browser keeps nothing: the journal lasts for this visit only. With “Save journal” you take it with you.'));

  save.addEventListener('click', (event) => {
    event.currentTarget.blur();
    let bytes = new Uint8Array(0);
    try {
      bytes = Module.FS.readFile(Module.journalFile);
    } catch (error) {
      // No reading yet: an empty journal.
    }
    const link = document.createElement('a');
    link.href = URL.createObjectURL(new Blob([bytes], { type: 'application/jsonl' }));
    link.download = 'tagebuch.jsonl';
    document.body.appendChild(link);
    link.click();
    link.remove();
    setTimeout(() => URL.revokeObjectURL(link.href), 10000);
  });

  load.addEventListener('click', (event) => {
    event.currentTarget.blur();
    chooser.click();
  });

  chooser.addEventListener('change', async () => {
    const file = chooser.files[0];
    chooser.value = '';
    if (!file || !Module._vestrel_journal_import) return;
    const name = '/tmp/einlesen.jsonl';
    Module.FS.writeFile(name, new Uint8Array(await file.arrayBuffer()));
    const path = new TextEncoder().encode(name);
    const text = Module._malloc(path.length + 1);
    Module.HEAPU8.set(path, text);
    Module.HEAPU8[text + path.length] = 0;
    const added = Module._vestrel_journal_import(text);
    Module._free(text);
    Module.FS.unlink(name);
    // The program waits for a key; woken, an open journal screen shows what came in.
    if (Module.wakeProgram) Module.wakeProgram();
    say(added === -2 ? words('Die Datei ist kein Tagebuch.', 'The file is no journal.')
      : added < 0 ? words('Das Tagebuch konnte nicht eingelesen werden.', 'The journal could not be imported.')
        : added === 1 ? words('Eine Lesung eingelesen.', 'One reading imported.')
          : added + words(' Lesungen eingelesen.', ' readings imported.'));
    setTimeout(() => {
      notice.hidden = true;
    }, 6000);
  });
})();
