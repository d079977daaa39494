// Colours lines with the KSyntaxHighlighting definition, through Kate's own
// command-line highlighter, whose format trace names the format of each
// stretch of a line.
'use strict';

const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const {execFileSync} = require('node:child_process');
const {sourceDir} = require('./script_lines');

const letters = {
  'Normal Text': '.',
  'Comment': '#',
  'String': 's',
  'Block Word': 'k',
  'Goto': 'g',
  'Dim': 'd',
  'Label': 'l',
  'Command': 'c',
  'Operator': 'o',
  'Punctuation': 'p',
};
const formatNames = Object.keys(letters).sort((a, b) => b.length - a.length);

// The trace of one line: a row with a "|" where each stretch starts, then
// rows that write the stretches' format names at those columns, a few at a
// time, with "|" where a name is still to come.
function readTrace(rows, at, text) {
  if (rows[at] !== text) throw new Error(`kate-syntax-highlighter printed ${JSON.stringify(rows[at])} for ${JSON.stringify(text)}`);
  const starts = [...rows[at + 1]].flatMap((c, i) => (c === '|' ? [i] : []));
  const names = new Map();
  let row = at + 2;
  while (names.size < starts.length) {
    const line = rows[row++];
    if (line === undefined) throw new Error(`the format trace of ${JSON.stringify(text)} ends early`);
    let coveredTo = 0;
    for (const start of starts) {
      if (names.has(start) || start < coveredTo || line[start] === '|' || line[start] === undefined) continue;
      const name = formatNames.find((n) => line.startsWith(n, start));
      if (name === undefined) throw new Error(`unknown format in the trace row ${JSON.stringify(line)}`);
      names.set(start, name);
      coveredTo = start + name.length;
    }
  }
  let colours = '';
  starts.forEach((start, i) => {
    const end = i + 1 < starts.length ? starts[i + 1] : text.length;
    colours += letters[names.get(start)].repeat(Math.max(0, end - start));
  });
  return {colours, next: row};
}

async function colourLines(lines) {
  const work = fs.mkdtempSync(path.join(os.tmpdir(), 'corvane-kate-'));
  try {
    const syntaxDir = path.join(work, 'data', 'org.kde.syntax-highlighting', 'syntax');
    fs.mkdirSync(syntaxDir, {recursive: true});
    fs.copyFileSync(path.join(sourceDir, 'editors', 'kate', 'corvane.xml'), path.join(syntaxDir, 'corvane.xml'));
    const script = path.join(work, 'lines.cvn');
    fs.writeFileSync(script, lines.join('\n') + '\n');
    // The definition is found by the file's extension, as Kate finds it.
    const output = execFileSync(
        'kate-syntax-highlighter', ['--output-format', 'ansi', '--syntax-trace', 'format', script],
        {env: {...process.env, XDG_DATA_HOME: path.join(work, 'data')}, encoding: 'utf8'});
    const rows = output.replace(/\x1b\[[0-9;]*[A-Za-z]/g, '').split('\n');
    const colours = [];
    let at = 0;
    for (const text of lines) {
      const trace = readTrace(rows, at, text);
      colours.push(trace.colours);
      at = trace.next;
    }
    return colours;
  } finally {
    fs.rmSync(work, {recursive: true, force: true});
  }
}

module.exports = {colourLines};
