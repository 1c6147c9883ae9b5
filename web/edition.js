// The page's edition, German or English: the one chosen with the page's switch (kept in the
// browser's storage), else English when the browser's first language is English, else
// German. The program gets it as VESTREL_LANG; the page's own words follow it: those of the
// page itself here, those its scripts say through VestrelEdition.words(german, english).
'use strict';

window.VestrelEdition = (function () {
  const KEY = 'vestrel-edition';
  function chosen() {
    const asked = new URLSearchParams(location.search).get('lang');
    if (asked === 'de' || asked === 'en') return asked;
    try {
      const kept = localStorage.getItem(KEY);
      if (kept === 'de' || kept === 'en') return kept;
    } catch {
      // No storage in this browser: the language decides.
    }
    return null;
  }
  const languages = navigator.languages && navigator.languages.length ? navigator.languages : [navigator.language || ''];
  const lang = chosen() || (/^en(-|$)/i.test(languages[0] || '') ? 'en' : 'de');
  const english = lang === 'en';
  function words(german, englishWords) {
    return english ? englishWords : german;
  }

  // The page's words in English, by element: its text, its title, its label.
  const PAGE = {
    screen: { label: 'The screen of VESTREL; use it with the keyboard, the mouse or a finger' },
    typing: { label: 'Your question' },
    actions: { label: 'Keys of this screen' },
    'turn-hint': { text: 'Held sideways, the picture grows larger.' },
    licences: { text: 'Licences', title: 'Copyright and licences of VESTREL and its fonts' },
    'journal-save': { text: 'Save journal', title: 'Download the journal as the file tagebuch.jsonl' },
    'journal-load': { text: 'Import journal', title: 'Read a file tagebuch.jsonl into the journal' },
    fullscreen: { text: 'Full screen', title: 'Full screen on or off (F11)' },
    'loading-text': { text: 'VESTREL is loading …' },
    progress: { label: 'Loaded' },
    restart: { text: 'Start again' },
    'update-text': { text: 'New version ready – ' },
    'update-start': { text: 'restart' },
    printout: { label: 'Printout' },
    'printout-title': { text: 'Printout of VESTREL' },
    print: { text: 'Print' },
    'close-printout': { text: 'Back', title: 'Back to VESTREL (Esc)' },
  };
  function translatePage() {
    document.documentElement.lang = lang;
    if (english) {
      document.title = 'VESTREL – Tarot Oracle';
      for (const [id, text] of Object.entries(PAGE)) {
        const element = document.getElementById(id);
        if (!element) continue;
        if (text.text) element.textContent = text.text;
        if (text.title) element.title = text.title;
        if (text.label) element.setAttribute('aria-label', text.label);
      }
    }
    // The switch names the other edition in its own language.
    const other = english ? 'de' : 'en';
    const toggle = document.getElementById('edition');
    if (!toggle) return;
    toggle.textContent = english ? 'Deutsch' : 'English';
    toggle.lang = other;
    toggle.title = english ? 'VESTREL auf Deutsch' : 'VESTREL in English';
    toggle.addEventListener('click', () => {
      try {
        localStorage.setItem(KEY, other);
      } catch {
        // Without storage the switch holds for this visit only.
      }
      const address = new URL(location.href);
      address.searchParams.set('lang', other);
      location.replace(address.href);
    });
  }
  translatePage();
  return { lang, words };
})();
