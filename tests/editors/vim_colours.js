// Colours lines with the Vim syntax file, in Vim itself: Vim detects the
// file type from the .cvn name and names the syntax group of each character.
'use strict';

const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const {execFileSync} = require('node:child_process');
const {sourceDir} = require('./script_lines');

const letters = {
  corvaneComment: '#',
  corvaneString: 's',
  corvaneArgumentString: 's',
  corvaneBlockWord: 'k',
  corvaneGoto: 'g',
  corvaneDim: 'd',
  corvaneLabel: 'l',
  corvaneGotoLabel: 'l',
  corvaneCommand: 'c',
  corvaneOperator: 'o',
  corvaneComparison: 'o',
  corvaneParenthesis: 'p',
  corvaneComma: 'p',
};

// Vim started as an editor would be, with only Corvane's files added to the
// runtime path and no user's settings.
function runVim(file, commands, env = {}) {
  const args = ['-Es', '-N', '-u', 'NONE', '-i', 'NONE',
    '--cmd', `set runtimepath^=${path.join(sourceDir, 'editors', 'vim')}`,
    '-c', 'filetype plugin on', '-c', 'syntax on', '-c', `edit ${file}`];
  for (const command of commands) args.push('-c', command);
  return execFileSync('vim', args, {env: {...process.env, ...env}, encoding: 'utf8', stdio: ['ignore', 'pipe', 'pipe']});
}

async function colourLines(lines) {
  const work = fs.mkdtempSync(path.join(os.tmpdir(), 'corvane-vim-'));
  try {
    const script = path.join(work, 'lines.cvn');
    const output = path.join(work, 'colours.txt');
    fs.writeFileSync(script, lines.join('\n') + '\n');
    runVim(script, [`source ${path.join(__dirname, 'vim_colours.vim')}`], {CORVANE_COLOURS: output});
    const [filetype, ...rows] = fs.readFileSync(output, 'utf8').replace(/\n$/, '').split('\n');
    if (filetype !== 'corvane') throw new Error(`Vim took a .cvn file for ${JSON.stringify(filetype)}, not for corvane`);
    return rows.map((row) => (row === '' ? [] : row.split(',')).map((group) => letters[group] || '.').join(''));
  } finally {
    fs.rmSync(work, {recursive: true, force: true});
  }
}

module.exports = {colourLines, runVim};
