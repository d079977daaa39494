/*
 * Runs all checks over one packed script and returns their warnings sorted. CheckScript parses the
 * script into a ScriptView and checks the labels first, because LineRules needs to know which
 * lines are labels. It then judges each line on its own, and after that the rules that need the
 * whole script: blocks, windows, files, line breaks and length. LineRules hands conditions,
 * expressions and calls to their own rule files, and all of them add to the same Findings.
 */
#include "tools/check/checker.h"

#include <algorithm>
#include <string>

#include "core/locale.h"
#include "startup/mod_main.h"
#include "tools/check/call_rules.h"
#include "tools/check/command_names.h"
#include "tools/check/condition_rules.h"
#include "tools/check/expression_rules.h"
#include "tools/check/file_rules.h"
#include "tools/check/findings.h"
#include "tools/check/script_view.h"
#include "tools/check/structure_rules.h"
#include "tools/check/window_rules.h"

namespace corvane::check {
namespace {

using modMain::kScriptWindow;

// The rules for one line on its own, and the statement it holds.
class LineRules {
 public:
  LineRules(const ScriptView& script, const ScriptLine& line, bool label, Findings& findings)
      : script_(script), line_(line), text_(line.plan.text), label_(label), findings_(findings) {}

  // The quote test comes first because its answer is passed on to the later rules, which then keep
  // quiet about the same quote. The three tests after it stop the run at the first hit: the runner
  // reads such a line as something other than what was meant, so rules on that reading would only
  // add noise.
  void Run() {
    if (line_.text.empty()) return;
    const bool quotesTold = ApostropheInQuotes();
    if (KeywordOutOfPlace() || BlockWordWithMore() || ElseIf()) return;
    const StatementPlan& statement = line_.plan.statement;
    switch (statement.kind) {
      case StatementKind::If:
      case StatementKind::While: {
        // The first blank is the one after the keyword, since KeywordOutOfPlace has already
        // stopped lines with blanks in front of it or a tab behind it. For if x = 1 the blank is
        // at 2 and the condition starts at 3.
        const std::string_view condition = text_.substr(text_.find(' ') + 1);
        CheckCondition(script_, line_, condition, statement.condition, quotesTold, findings_);
        break;
      }
      case StatementKind::Goto:
      // The statement itself gets no rule here; the tests at the top of Run have covered the line
      // by now.
      case StatementKind::Dim: break;
      case StatementKind::Assignment:
        Target();
        // endsAtComment changes only the advice: the blank before a comment stays in the text and
        // can keep a last name from being read.
        CheckExpression(script_,
                        {.line = line_, .text = statement.expression.text, .endsAtComment = line_.HasComment(),
                         .quotesTold = quotesTold},
                        findings_);
        break;
      case StatementKind::CommandAssignment:
        Target();
        // Skips both characters of "==": in x == len(a) the first "=" is at 2, so the call text
        // starts at 4.
        CheckCall(script_,
                  {.line = line_, .text = text_.substr(text_.find('=') + 2), .call = statement.call,
                   .variable = statement.target, .assigned = true, .quotesTold = quotesTold},
                  findings_);
        break;
      case StatementKind::Call:
        CheckCall(script_, {.line = line_, .text = text_, .call = statement.call, .quotesTold = quotesTold}, findings_);
        break;
      case StatementKind::None: DoesNothing(); break;
    }
    NoLineBreakAfterEnd();
  }

 private:
  void Add(std::string_view at, std::string text) { findings_.Add(line_.number, line_.ColumnOf(at), std::move(text)); }

  // True when the comment cut falls inside a quoted text.
  bool ApostropheInQuotes() {
    // An even number of quotes before the comment means that all are closed there. For
    // msgbox("it's") the text kept is msgbox("it, whose single quote shows that the apostrophe cut
    // a quoted text.
    if (!line_.HasComment() || std::count(text_.begin(), text_.end(), '"') % 2 == 0) return false;
    Add(line_.text.substr(text_.size()),
        "apostrophe inside quoted text: an apostrophe starts a comment wherever it stands, so the line is cut here; "
        "get the character from chr(\"39\") into a variable first");
    return true;
  }

  // A keyword that the runner does not see as one. True when one was told.
  bool KeywordOutOfPlace() {
    const std::size_t start = text_.find_first_not_of(" \t");
    if (start == std::string_view::npos) return false;
    // A word that runs to the end of the line has no blank after it, and min turns that npos into
    // the length of the text.
    const std::size_t end = std::min(text_.find_first_of(" \t", start), text_.size());
    const std::string word = locale::LowerCased(text_.substr(start, end - start));
    if (!IsKeyword(word)) return false;
    const std::string_view at = text_.substr(start);
    if (start > 0) {
      Add(at, "keyword not at the start: the blanks or tabs before \"" + word +
                  "\" make it no keyword, so the line is read as something else; start the line with the keyword");
      return true;
    }
    // Only a word at the very start gets here. The length test keeps the index inside the text
    // when the keyword is all the line holds.
    if (end < text_.size() && text_[end] == '\t') {
      Add(at, "tab after a keyword: a keyword is followed by a blank, and \"" + word +
                  "\" followed by a tab is no keyword; put a blank after it");
      return true;
    }
    return false;
  }

  // "end" or "else" that is not alone on its line. True when one was told.
  bool BlockWordWithMore() {
    // meant is what the line was evidently written as, and the plan's flags are what the runner
    // takes it for; the finding lies in the difference.
    const bool end = line_.meant == BlockWord::End && !line_.plan.isEnd;
    const bool otherwise = line_.meant == BlockWord::Else && !line_.plan.isElse;
    if (!end && !otherwise) return false;
    const std::string word = end ? "\"end\"" : "\"else\"";
    Add(line_.text, word + " with more on its line: blanks, tabs or a comment beside " + word +
                        " make the line no " + word + ", and the block goes on; write " + (end ? "end" : "else") +
                        " alone, and a comment on a line of its own");
    return true;
  }

  // "else" and an "if" on one line, which this language has not. True when
  // one was told.
  bool ElseIf() {
    const std::string_view text = TrimSpace(text_);
    const std::size_t blank = text.find_first_of(" \t");
    if (blank == std::string_view::npos || !locale::EqualIgnoringCase(text.substr(0, blank), kElseWord)) return false;
    const std::string_view rest = TrimSpace(text.substr(blank));
    // Ends the second word at a "(" too, so that else if(x) is recognized like else if x.
    const std::string_view next = rest.substr(0, rest.find_first_of(" \t("));
    if (KeywordKind(next) != StatementKind::If) return false;
    const StatementPlan& statement = line_.plan.statement;
    // The plan's reading of the line picks the wording, so the message names what the runner does
    // with it instead of merely rejecting it.
    std::string read = "a line that does nothing";
    if (statement.kind == StatementKind::Assignment || statement.kind == StatementKind::CommandAssignment) {
      read = "an assignment to a variable named " + Quoted(statement.target) + ", which stores nothing";
    } else if (statement.kind == StatementKind::Call) {
      read = "a call of " + Quoted(statement.call.name) + ", which is no command";
    }
    Add(text, "no \"else if\": this language has none, and the line is no \"else\" but " + read +
                  "; write else alone on its line, and an if block after it");
    return true;
  }

  void Target() {
    const std::string_view name = line_.plan.statement.target;
    // Zero stands for no declaration, which works because line numbers start at 1. Otherwise
    // positions in the script are compared; no goto is followed, so a dim further down counts as
    // late even if a jump would reach it first.
    const int declared = script_.FirstDeclaration(name);
    if (declared == 0) {
      Add(name, "not declared: " + Quoted(name) + " receives nothing, since no \"dim\" declares it; add \"dim " +
                    std::string(name) + "\" above this line");
    } else if (declared >= line_.number) {
      Add(name, "declared too late: " + Quoted(name) + " receives nothing here, since its \"dim\" stands on line " +
                    std::to_string(declared) + ", after this line; move the dim above this line");
    }
  }

  void DoesNothing() {
    // Labels and lone block words hold no statement either, yet they do have an effect.
    if (label_ || line_.plan.isEnd || line_.plan.isElse) return;
    const std::string_view text = TrimSpace(text_);
    // Nothing but blanks, or only a comment, is an ordinary empty line and not worth a finding.
    if (text.empty()) return;
    const std::string lower = locale::LowerCased(text);
    // Command names are tried before keywords, since the advice can then give the complete call.
    if (CommandNamed(lower)) {
      Add(text, "command without parentheses: " + Quoted(text) + " alone does nothing; write " + lower + "()");
    } else if (IsKeyword(lower)) {
      Add(text, "keyword alone: " + Quoted(text) + " with nothing after it does nothing; complete the line");
    } else {
      Add(text, "line does nothing: it holds no keyword at its start, no \"=\" and no \"(\", so the runner passes "
                "over it; complete or remove it");
    }
  }

  // The NUL characters that fill up a short script follow its last line.
  void NoLineBreakAfterEnd() {
    // An "end" that the plan does not accept has been stopped by BlockWordWithMore, so this
    // concerns one that looks right by itself and is spoiled by the padding behind it.
    if (!line_.padded || line_.HasComment() || line_.meant != BlockWord::End) return;
    // Points one column past the last character, where the line break belongs.
    findings_.Add(line_.number, static_cast<int>(line_.text.size()) + 1,
                  "no line break at the end: the runner fills a short script up with NUL characters, which follow "
                  "this \"end\" on its line and make it no \"end\"; end the file with a line break");
  }

  const ScriptView& script_;
  const ScriptLine& line_;
  // The line up to its comment, whereas line_.text is the whole line; where there is a comment,
  // the length of this part is the position of the apostrophe.
  std::string_view text_;
  bool label_;
  Findings& findings_;
};

// A line break of LF alone, which only a script packed as it is can hold:
// the runner breaks lines at CR LF only.
void LineFeedsAlone(const ScriptView& script, Findings& findings) {
  for (const ScriptLine& line : script.lines()) {
    for (std::size_t at = line.text.find('\n'); at != std::string_view::npos; at = line.text.find('\n', at + 1)) {
      // An LF with a CR before it is no lone one; at > 0 keeps the look back inside the line.
      if (at > 0 && line.text[at - 1] == '\r') continue;
      findings.Add(line.number, static_cast<int>(at) + 1,
                   "line break without CR: the runner breaks lines at CR LF only, so the lines from here on run as "
                   "part of this one; pack without --raw, which turns each LF into CR LF, or save the file with CR "
                   "LF line breaks");
      // One finding is enough, as its text covers all that follows in the script.
      return;
    }
  }
}

void TooLong(const ScriptView& script, Findings& findings) {
  // A script of exactly kScriptWindow bytes still fits.
  if (script.packedSize() <= kScriptWindow) return;
  // Placing the finding at the end of the last line relies on the view's lines ending where the
  // window cuts the script.
  const ScriptLine& last = script.lines().back();
  findings.Add(last.number, static_cast<int>(last.text.size()) + 1,
               "script too long: it is " + std::to_string(script.packedSize()) +
                   " bytes as packed, and the program runs only the first " + std::to_string(kScriptWindow) +
                   "; the cut falls here, and nothing after it runs; shorten the script");
}

}  // namespace

std::vector<Warning> CheckScript(std::string_view packed, const std::set<std::string>& packedNames,
                                 const std::string& scriptFolder) {
  const ScriptView script(packed);
  Findings findings;
  // Holds one entry per line in the order of script.lines(), so the loop below uses the same index
  // for both.
  const std::vector<bool> labels = CheckLabels(script, findings);
  for (std::size_t i = 0; i < script.lines().size(); ++i) {
    LineRules(script, script.lines()[i], labels[i], findings).Run();
  }
  CheckBlocks(script, findings);
  CheckWindowOrder(script, findings);
  CheckUnpackedFiles(script, packedNames, scriptFolder, findings);
  LineFeedsAlone(script, findings);
  TooLong(script, findings);
  // Gives up the findings, so no check may be added after this.
  return std::move(findings).Sorted();
}

}  // namespace corvane::check
