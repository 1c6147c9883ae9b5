// The print page as a browser prints it: a printout shown by the page, printed to PDF with
// the page's own page size and margins, the first page rendered at 600 dpi by poppler. What
// the browser test asks of it: box lines that join from line to line (a side of a box is one
// unbroken stroke over its lines), and the page's white border from its own padding.
'use strict';

const { execFileSync } = require('child_process');
const fs = require('fs');
const path = require('path');

const dpi = 600;

function readPgm(file) {
  const data = fs.readFileSync(file);
  const header = /^P5\s+(\d+)\s+(\d+)\s+255\s/.exec(data.toString('latin1', 0, 64));
  if (!header) throw new Error(file + ': not an 8-bit PGM');
  const width = Number(header[1]);
  const height = Number(header[2]);
  return { width, height, pixels: data.subarray(header[0].length, header[0].length + width * height) };
}

// The longest run of dark pixels down any one column, and the first dark row and column.
function measure({ width, height, pixels }) {
  let longest = 0;
  let top = height;
  let left = width;
  for (let x = 0; x < width; ++x) {
    let run = 0;
    for (let y = 0; y < height; ++y) {
      if (pixels[y * width + x] < 128) {
        run += 1;
        if (run > longest) longest = run;
        if (y < top) top = y;
        if (x < left) left = x;
      } else {
        run = 0;
      }
    }
  }
  return { longest, top, left };
}

// Shows the printout on the print page (the dialog the page opens is left out), prints it to
// PDF and measures the first page. The font's size (its em) is in pixels at 600 dpi.
async function printedPage(page, text, work, label) {
  const em = await page.evaluate((printout) => {
    window.print = () => {};
    Module.page.printout(printout);
    return parseFloat(getComputedStyle(document.querySelector('#sheets .sheet')).fontSize);
  }, text);
  await page.evaluate(() => document.fonts.ready.then(() => true));
  const pdf = path.join(work, label + '.pdf');
  fs.writeFileSync(pdf, await page.pdf({ preferCSSPageSize: true, printBackground: true }));
  execFileSync('pdftoppm', ['-r', String(dpi), '-gray', '-f', '1', '-l', '1', '-singlefile', pdf, path.join(work, label)]);
  const found = measure(readPgm(path.join(work, label + '.pgm')));
  // CSS pixels are 1/96 inch.
  return { ...found, em: (em * dpi) / 96, millimetre: dpi / 25.4 };
}

module.exports = { printedPage };
