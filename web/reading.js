// The reading panel: the program's screen text as real HTML text beside or under the picture
// (headings, lists, paragraphs in the browser's own font size), rows that press the keys of
// the controls they stand for, a polite announcement of what changed, the reading sent on
// with "Teilen" (the Web Share API, else the clipboard), and the panel hidden or shown as the
// person last chose. The program hands the text over through Module.page.text.
'use strict';

window.VestrelReading = (function () {
  const panel = document.getElementById('reading');
  const content = document.getElementById('reading-text');
  const announce = document.getElementById('announce');
  const share = document.getElementById('share');
  const shareDone = document.getElementById('share-done');
  const toggle = document.getElementById('reading-toggle');
  const STORED = 'vestrel-reading-panel';
  // The page's words in its edition (edition.js), German without it.
  const words = (german, english) => (window.VestrelEdition ? window.VestrelEdition.words(german, english) : german);
  panel.lang = document.documentElement.lang || 'de';
  panel.setAttribute('aria-label', words('Lesetext: was der Bildschirm zeigt', 'Reading text: what the screen shows'));
  share.textContent = words('Teilen', 'Share');
  let generation = 0;
  let reading = '';
  let shownKeys = [];
  let press = () => {};
  const stats = { updates: [] };

  function stored() {
    try {
      return localStorage.getItem(STORED);
    } catch {
      return null;
    }
  }
  function store(value) {
    try {
      localStorage.setItem(STORED, value);
    } catch {
      // A browser that keeps nothing shows the panel at every start.
    }
  }

  let layoutChanged = () => {};
  function showPanel(shown) {
    panel.hidden = !shown;
    toggle.setAttribute('aria-pressed', shown ? 'true' : 'false');
    toggle.textContent = shown ? words('Lesetext ausblenden', 'Hide reading text') : words('Lesetext zeigen', 'Show reading text');
    layoutChanged();
  }
  toggle.addEventListener('click', () => {
    const shown = panel.hidden;
    store(shown ? 'shown' : 'hidden');
    showPanel(shown);
  });
  showPanel(stored() !== 'hidden');

  // "role\x1fkeys\x1ftext" records parted by \x1e.
  function parse(records) {
    if (records === '') return [];
    return records.split('\x1e').map((record) => {
      const [role, keys, ...rest] = record.split('\x1f');
      return { role, keys, text: rest.join('\x1f') };
    });
  }

  // A meaning's lines are the picture's; in the panel the text flows as one paragraph.
  const flowing = (text) => text.split('\n').join(' ');

  function element(tag, className, text) {
    const node = document.createElement(tag);
    if (className) node.className = className;
    if (text !== undefined) node.textContent = text;
    return node;
  }

  // A block that stands for a control is a row that presses its keys.
  function row(block, index) {
    const button = element('button', 'row', flowing(block.text));
    button.type = 'button';
    button.dataset.index = String(index);
    button.dataset.keys = block.keys;
    return button;
  }

  function render(blocks) {
    const nodes = [];
    let list = null;
    blocks.forEach((block, index) => {
      if (block.role !== 'row') list = null;
      switch (block.role) {
        case 'heading': {
          nodes.push(element('h2', 'heading', block.text));
          break;
        }
        case 'card': {
          const heading = element('h3', 'card');
          if (block.keys) heading.append(row(block, index));
          else heading.textContent = block.text;
          nodes.push(heading);
          break;
        }
        case 'row': {
          if (!list) {
            list = element('ul', 'rows');
            nodes.push(list);
          }
          const item = element('li');
          if (block.keys) item.append(row(block, index));
          else item.textContent = flowing(block.text);
          list.append(item);
          break;
        }
        case 'meaning': {
          nodes.push(element('p', 'meaning', flowing(block.text)));
          break;
        }
        case 'field': {
          const field = element('p', 'field');
          field.append(element('span', 'quiet', words('Eingabe: ', 'Typed: ')), element('q', '', block.text));
          nodes.push(field);
          break;
        }
        default: {
          const paragraph = element('p', block.role);
          if (block.keys) paragraph.append(row(block, index));
          else paragraph.textContent = block.text;
          nodes.push(paragraph);
          break;
        }
      }
    });
    content.replaceChildren(...nodes);
  }

  // What is new since the last text, said once: a laid card and its meaning, a dialog's
  // question, a message. Rows and typed text are not announced at every change.
  // The program may change its text several times before it hands control back (a card laid
  // and the pause after it): what it said meanwhile is announced together once it does.
  let previous = [];
  let pending = [];
  function announceNew(blocks) {
    const before = new Set(previous.map((block) => block.role + '\x1f' + block.text));
    const said = blocks
      .filter((block) => !before.has(block.role + '\x1f' + block.text))
      .filter((block) => ['heading', 'card', 'meaning', 'prompt', 'message'].includes(block.role))
      .map((block) => flowing(block.text));
    previous = blocks;
    if (!said.length) return;
    if (!pending.length) {
      queueMicrotask(() => {
        announce.textContent = pending.join(' ');
        pending = [];
      });
    }
    pending.push(...said);
  }

  content.addEventListener('click', (event) => {
    const button = event.target.closest('button.row');
    if (!button) return;
    press(generation, Number(button.dataset.index));
    if (event.detail > 0) button.blur();
  });

  // The reading as the text printer writes it: shared where the browser can, else copied.
  async function sendReading() {
    const text = reading;
    if (!text) return;
    if (navigator.share) {
      try {
        await navigator.share({ title: words('VESTREL – Legung', 'VESTREL – reading'), text });
        return;
      } catch (error) {
        if (error && error.name === 'AbortError') return;
      }
    }
    let copied = false;
    try {
      await navigator.clipboard.writeText(text);
      copied = true;
    } catch {
      copied = false;
    }
    shareDone.textContent = copied
      ? words('Die Legung ist in der Zwischenablage.', 'The reading is on the clipboard.')
      : words('Die Legung konnte nicht kopiert werden.', 'The reading could not be copied.');
    shareDone.hidden = false;
    clearTimeout(sendReading.timer);
    sendReading.timer = setTimeout(() => {
      shareDone.hidden = true;
    }, 4000);
  }
  share.addEventListener('click', sendReading);

  function text(newGeneration, records, readingText) {
    generation = newGeneration;
    reading = readingText;
    share.hidden = reading === '';
    const blocks = parse(records);
    render(blocks);
    announceNew(blocks);
    shownKeys = blocks.map((block) => block.keys);
    if (stats.updates.length < 10000) stats.updates.push(performance.now());
  }

  return {
    text,
    // The page's ways to press a row and to refit the picture.
    connect: (pressRow, refit) => {
      press = pressRow;
      layoutChanged = refit;
      refit();
    },
    shown: () => !panel.hidden,
    reading: () => reading,
    keys: () => shownKeys,
    stats,
  };
})();
