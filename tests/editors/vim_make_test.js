// In Vim, :make in a .cvn file checks it with the packer and fills the
// quickfix list with its warnings and errors, each at its line and column.
//   node vim_make_test.js DIR_OF_CORVANE_PACK
'use strict';

const assert = require('node:assert/strict');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const {runVim} = require('./vim_colours');

function quickfixOf(scriptText, packerDir) {
  const work = fs.mkdtempSync(path.join(os.tmpdir(), 'corvane-vim-make-'));
  try {
    const script = path.join(work, 'total.cvn');
    const output = path.join(work, 'quickfix.json');
    fs.writeFileSync(script, scriptText);
    runVim(script, [
      'silent make!',
      `call writefile([json_encode(map(getqflist(), {_, e -> [e.lnum, e.col, e.type, e.text]}))], '${output}')`,
      'qall!',
    ], {PATH: `${packerDir}:${process.env.PATH}`});
    return JSON.parse(fs.readFileSync(output, 'utf8'));
  } finally {
    fs.rmSync(work, {recursive: true, force: true});
  }
}

const packerDir = process.argv[2];
if (!packerDir || !fs.existsSync(path.join(packerDir, 'corvane-pack'))) {
  throw new Error('usage: node vim_make_test.js DIR_OF_CORVANE_PACK');
}

const warnings = quickfixOf('dim total\ntotl = total+"1"\n', packerDir);
assert.deepEqual(warnings.map(([line, column, type]) => [line, column, type]), [[2, 1, 'w'], [2, 8, 'w']]);
assert.match(warnings[0][3], /^not declared: "totl" receives nothing/);
assert.match(warnings[1][3], /^no blank before "\+"/);

const error = quickfixOf('dim s\ns = "\u2603"\n', packerDir);
assert.deepEqual(error.map(([line, column, type]) => [line, column, type]), [[2, 6, 'e']]);
assert.match(error[0][3], /is not in the Windows-1252 code page/);

assert.deepEqual(quickfixOf('caption("Hello")\n', packerDir), []);
console.log(':make fills the quickfix list from corvane-pack --check');
