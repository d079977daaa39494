// Each editor definition names the same commands as the runner's command
// table, in the same order.
'use strict';

const fs = require('node:fs');
const path = require('node:path');
const {sourceDir} = require('./script_lines');

function read(file) {
  return fs.readFileSync(path.join(sourceDir, file), 'utf8');
}

// The table's rows begin with the quoted name.
const table = [...read('commands/command_table.cpp').matchAll(/\{\s*"([a-z ]+)",/g)].map((m) => m[1]);

// Each definition writes the names as one alternation in a regular
// expression, "caption|icon|...", with "\|" in Vim.
const definitions = [
  'editors/kate/corvane.xml',
  'editors/vscode/syntaxes/corvane.tmLanguage.json',
  'editors/vim/syntax/corvane.vim',
];

let failed = false;
if (table.length === 0) {
  console.error('commands/command_table.cpp: no rows found');
  failed = true;
}
for (const file of definitions) {
  const lists = read(file).match(/caption(?:\\?\|[a-z ]+)+/g) || [];
  const names = lists.length === 1 ? lists[0].split(/\\?\|/) : [];
  if (lists.length !== 1) {
    console.error(`${file}: ${lists.length} lists of command names, expected one`);
    failed = true;
  } else if (names.join('|') !== table.join('|')) {
    const missing = table.filter((n) => !names.includes(n));
    const extra = names.filter((n) => !table.includes(n));
    console.error(`${file}: the command names differ from the command table` +
                  ` (missing: ${missing.join(', ') || 'none'}; not in the table: ${extra.join(', ') || 'none'}; or in another order)`);
    failed = true;
  }
}
if (!failed) console.log(`every editor definition names the ${table.length} commands of the command table`);
process.exitCode = failed ? 1 : 0;
