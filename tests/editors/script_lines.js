// The script lines that the editor definitions are checked on: every line of
// the examples and of the guide's scripts, and the expected colours of each,
// from colours.txt.
'use strict';

const fs = require('node:fs');
const path = require('node:path');

const sourceDir = path.resolve(__dirname, '..', '..');

// One letter a character, under the character it colours.
const classNames = {
  '#': 'comment',
  's': 'quoted text',
  'k': 'block word',
  'g': 'goto',
  'd': 'dim',
  'l': 'label',
  'c': 'command name',
  'o': 'operator',
  'p': 'parenthesis or comma',
  '.': 'not coloured',
};

// Where each script line comes from, as "FILE:LINE".
function scriptLines() {
  const lines = [];
  const examples = path.join(sourceDir, 'examples');
  for (const name of fs.readdirSync(examples).filter((n) => n.endsWith('.cvn')).sort()) {
    const text = fs.readFileSync(path.join(examples, name), 'utf8');
    text.replace(/\n$/, '').split('\n').forEach((line, i) => {
      lines.push({where: `examples/${name}:${i + 1}`, text: line});
    });
  }
  const guide = fs.readFileSync(path.join(sourceDir, 'docs', 'GUIDE.md'), 'utf8').split('\n');
  let inScript = false;
  guide.forEach((row, i) => {
    if (row.startsWith('```')) {
      inScript = !inScript && row === '```corvane';
    } else if (inScript) {
      lines.push({where: `docs/GUIDE.md:${i + 1}`, text: row});
    }
  });
  return lines;
}

// colours.txt: pairs of a "< " line that holds a script line and a "> " line
// that holds its colours; a blank under a blank is not checked.
function expectedColours() {
  const file = path.join(__dirname, 'colours.txt');
  const rows = fs.readFileSync(file, 'utf8').split('\n');
  const expected = new Map();
  for (let i = 0; i < rows.length; ++i) {
    if (!rows[i].startsWith('<')) continue;
    const text = rows[i].slice(2);
    const colours = (rows[i + 1] || '').startsWith('>') ? rows[i + 1].slice(2) : undefined;
    if (colours === undefined || colours.length > text.length) {
      throw new Error(`colours.txt:${i + 2}: no "> " line of colours that fits the line above`);
    }
    for (const letter of colours.replaceAll(' ', '')) {
      if (!(letter in classNames)) throw new Error(`colours.txt:${i + 2}: unknown colour "${letter}"`);
    }
    expected.set(text, {colours: colours.padEnd(text.length, ' '), where: `tests/editors/colours.txt:${i + 1}`});
  }
  return expected;
}

module.exports = {classNames, scriptLines, expectedColours, sourceDir};
