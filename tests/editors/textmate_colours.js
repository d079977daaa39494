// Colours lines with the TextMate grammar, through the tokeniser that VS Code
// itself uses.
'use strict';

const fs = require('node:fs');
const path = require('node:path');
const oniguruma = require('vscode-oniguruma');
const textmate = require('vscode-textmate');
const {sourceDir} = require('./script_lines');

const grammarFile = path.join(sourceDir, 'editors', 'vscode', 'syntaxes', 'corvane.tmLanguage.json');

// Comments and quoted texts win over what lies inside them (the quotes
// themselves, say); otherwise the innermost scope decides.
function letterOf(scopes) {
  if (scopes.some((s) => s.startsWith('comment.'))) return '#';
  if (scopes.some((s) => s.startsWith('string.'))) return 's';
  const innermost = [
    ['keyword.control.goto.', 'g'],
    ['keyword.control.', 'k'],
    ['storage.type.dim.', 'd'],
    ['entity.name.label.', 'l'],
    ['support.function.', 'c'],
    ['keyword.operator.', 'o'],
    ['punctuation.', 'p'],
  ];
  for (const scope of [...scopes].reverse()) {
    for (const [prefix, letter] of innermost) {
      if (scope.startsWith(prefix)) return letter;
    }
  }
  return '.';
}

async function loadGrammar() {
  const wasm = fs.readFileSync(require.resolve('vscode-oniguruma/release/onig.wasm'));
  await oniguruma.loadWASM(wasm.buffer.slice(wasm.byteOffset, wasm.byteOffset + wasm.byteLength));
  const registry = new textmate.Registry({
    onigLib: Promise.resolve({
      createOnigScanner: (patterns) => new oniguruma.OnigScanner(patterns),
      createOnigString: (text) => new oniguruma.OnigString(text),
    }),
    loadGrammar: async (scopeName) => {
      if (scopeName !== 'source.corvane') return null;
      return textmate.parseRawGrammar(fs.readFileSync(grammarFile, 'utf8'), grammarFile);
    },
  });
  return registry.loadGrammar('source.corvane');
}

async function colourLines(lines) {
  const grammar = await loadGrammar();
  let state = textmate.INITIAL;
  return lines.map((line) => {
    const result = grammar.tokenizeLine(line, state);
    state = result.ruleStack;
    const letters = [];
    for (const token of result.tokens) {
      const end = Math.min(token.endIndex, line.length);
      for (let i = token.startIndex; i < end; ++i) letters.push(letterOf(token.scopes));
    }
    return letters.join('');
  });
}

module.exports = {colourLines};
