// Colours every line of the examples and of the guide's scripts, and the
// particular lines of colours.txt, with one editor's own engine, and compares
// each character's colour with the one that colours.txt gives it.
//   node colours_test.js kate|textmate|vim
'use strict';

const {classNames, scriptLines, expectedColours} = require('./script_lines');

const engines = {
  kate: () => require('./kate_colours'),
  textmate: () => require('./textmate_colours'),
  vim: () => require('./vim_colours'),
};

async function main(engineName) {
  if (!(engineName in engines)) throw new Error('usage: node colours_test.js kate|textmate|vim');
  const expected = expectedColours();
  const failures = [];
  const lines = [];
  for (const line of scriptLines()) {
    if (expected.has(line.text)) {
      lines.push(line);
    } else {
      failures.push(`${line.where}: no colours for the line ${JSON.stringify(line.text)}; ` +
                    'add it to tests/editors/colours.txt with the colours its characters should have');
    }
  }
  for (const [text, entry] of expected) lines.push({where: entry.where, text});

  const colours = await engines[engineName]().colourLines(lines.map((l) => l.text));
  lines.forEach((line, i) => {
    const want = expected.get(line.text).colours;
    const got = colours[i];
    for (let column = 0; column < want.length; ++column) {
      if (want[column] === ' ' || want[column] === got[column]) continue;
      failures.push(
        `${line.where}: column ${column + 1} of ${JSON.stringify(line.text)}: ` +
        `${engineName} colours ${JSON.stringify(line.text[column])} as ${classNames[got[column]] || got[column]}, ` +
        `expected ${classNames[want[column]]}\n  got:  ${got}\n  want: ${want}`);
      break;
    }
  });
  for (const failure of failures) console.error(failure);
  if (failures.length === 0) console.log(`${engineName} colours every line as expected`);
  process.exitCode = failures.length === 0 ? 0 : 1;
}

main(process.argv[2]).catch((error) => {
  console.error(error.message);
  process.exitCode = 1;
});
