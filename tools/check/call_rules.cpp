/*
 * Checks one call of a command, standing alone or feeding a command assignment, and reports where
 * it will not run as written. CheckCall builds a CallRules over the caller's script, site and
 * findings, and its Run takes the tests in a fixed order: shape of the call, keyword, command
 * name, quotes, arguments, result. The earlier tests guard the later ones, since the quote tests
 * rely on a "(" with a ")" after it, and the count and result tests need a command that was found.
 * One flag, set once a quote problem is told, silences tests whose outcome the misplaced cut would
 * spoil.
 */
#include "tools/check/call_rules.h"

#include <algorithm>
#include <string>

#include "core/locale.h"
#include "tools/check/command_names.h"
#include "tools/check/expression_rules.h"

namespace corvane::check {
namespace {

// Where the quote that no later quote closes stands in the text; npos when
// every quote has its partner.
std::size_t UnclosedQuote(std::string_view text) {
  // Holds the quote still waiting for a partner; each further quote either closes it or opens
  // anew. In a "b" "c the quotes stand at 2, 4 and 6, so open goes 2, npos, 6, and 6 is returned.
  std::size_t open = std::string_view::npos;
  for (std::size_t at = text.find('"'); at != std::string_view::npos; at = text.find('"', at + 1)) {
    open = open == std::string_view::npos ? at : std::string_view::npos;
  }
  return open;
}

std::string Arguments(int count) { return std::to_string(count) + (count == 1 ? " argument" : " arguments"); }

// Serves a single Run and keeps only references, so the script, the site and the findings must
// outlive it.
class CallRules {
 public:
  CallRules(const ScriptView& script, const CallSite& site, Findings& findings)
      : script_(script), site_(site), line_(site.line), findings_(findings) {}

  void Run() {
    // Has to come first: Quotes and TextAfterCall search for the parentheses without testing for
    // npos.
    if (!site_.call.wellFormed) return Malformed();
    if (KeywordBeforeParenthesis()) return;
    // An unknown command does not end the run here, because its quotes and arguments can be judged
    // without knowing the command.
    const Command* command = Name();
    // When the caller has already told a quote problem, Quotes is not run at all, so one misplaced
    // quote does not yield two findings.
    const bool quotesTold = site_.quotesTold || Quotes();
    // After a quote problem the rest behind the first ")" is merely the other half of the cut
    // text, and a finding on it would mislead.
    if (!quotesTold) TextAfterCall();
    for (const ExpressionPlan& argument : site_.call.arguments) {
      CheckExpression(script_, {.line = line_, .text = argument.text, .inArgument = true, .quotesTold = quotesTold},
                      findings_);
    }
    if (!command) return;
    // The count is trusted only when the quotes are in order: msgbox("a,b") is split into two
    // arguments though one was written.
    if (!quotesTold) ArgumentCount(*command);
    Result(*command);
  }

 private:
  // The column is worked out from the view passed in, so callers hand over a piece of the site's
  // text or name, not a lower-cased copy.
  void Add(std::string_view at, std::string text) { findings_.Add(line_.number, line_.ColumnOf(at), std::move(text)); }

  // Each test rules out one case for the next. Once both characters are known to exist, the
  // remaining case is a ")" in front of the "(", as in show)(, where the ")" is at 4 and the "("
  // at 5.
  void Malformed() {
    const std::string_view text = site_.text;
    if (text.find('(') == std::string_view::npos) {
      Add(text, "command assignment without a call: what follows \"==\" holds no \"(\", and the program ends with "
                "an invalid-argument error; to copy a value, write " + std::string(site_.variable) + " = ...");
      return;
    }
    const std::size_t close = text.find(')');
    if (close == std::string_view::npos) {
      Add(text.substr(text.find('(')), "call without \")\": the program ends here with an invalid-argument error; "
                                       "close the argument list");
      return;
    }
    Add(text.substr(close), "\")\" before \"(\": the call's first \")\" stands before its \"(\", and the program "
                            "ends with an invalid-argument error; remove the stray \")\"");
  }

  // "if(" and the like: the call of a command that does not exist, where a
  // keyword line was meant. True when it was told.
  bool KeywordBeforeParenthesis() {
    const std::string_view name = site_.call.name;
    // Compares the whole name, so if( is caught while ifx( goes on to Name. Returning true ends
    // the run, which spares the line a second finding about an unknown command.
    if (!IsKeyword(locale::LowerCased(name))) return false;
    Add(name, "keyword without a blank: " + Quoted(name) + " directly before \"(\" is read as a call of a command "
              "of that name, which there is none of; put a blank after the keyword");
    return true;
  }

  // The command the name dispatches to, or null; says why it is none.
  const Command* Name() {
    const std::string_view name = site_.call.name;
    const std::string lower = locale::LowerCased(name);
    if (const Command* command = CommandNamed(lower)) return command;
    const std::string bare = locale::LowerCased(TrimSpace(name));
    // Looks again without surrounding white space. Had trimming changed nothing, this would repeat
    // the lookup that just failed, hence the first test.
    if (bare != lower && CommandNamed(bare)) {
      Add(name, std::string(name.starts_with('\t') ? "tab before" : "tab after") +
                    " a command name: the tab is part of the name " + Quoted(name) +
                    ", which is no command, so nothing runs; remove the tab");
      return nullptr;
    }
    std::string text = "no such command: " + Quoted(name) + " is no command, so the call runs nothing";
    // An empty answer means that no command is close enough to suggest, and the advice falls back
    // to the command list.
    if (std::string_view nearest = NearestCommand(lower); !nearest.empty()) {
      text += "; did you mean " + Quoted(nearest) + "?";
    } else {
      text += "; check the name against the command list";
    }
    Add(name, std::move(text));
    return nullptr;
  }

  // A ")" or a "," inside quoted text, which cut the argument text where the
  // author did not mean it to be cut. True when one was told.
  bool Quotes() {
    // Tells at most one problem, testing the widest first: a quote open to the end of the text,
    // then a ")" within quotes, then a comma within quotes. Each later test relies on the earlier
    // ones having passed.
    const std::string_view text = site_.text;
    const std::size_t open = text.find('(');
    const std::size_t close = text.find(')');
    // Cannot underflow, as a well-formed call has its first ")" after its first "(".
    const std::string_view arguments = text.substr(open + 1, close - open - 1);
    if (const std::size_t unclosed = UnclosedQuote(text); unclosed != std::string_view::npos) {
      Add(text.substr(unclosed), "double quote without partner: the quoted text that opens here is never closed, so "
                                 "the call's first \")\" falls inside it and the argument text is cut there; close "
                                 "the quoted text");
      return true;
    }
    // The quotes of the whole text pair up by now, so an odd number before the ")" means that it
    // stands between two partners. In msgbox("a)b") the argument text is "a with one quote.
    if (std::count(arguments.begin(), arguments.end(), '"') % 2 == 1) {
      Add(text.substr(close), "\")\" inside quoted text: the call's first \")\" ends its argument text, quotes or "
                              "not, so the text is cut here; get the character from chr(\"41\") into a variable "
                              "first");
      return true;
    }
    bool quoted = false;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
      // Flips before the comma test, so the comma in "a,b" is met with quoted true, and one after
      // the closing quote with quoted false.
      if (arguments[i] == '"') quoted = !quoted;
      if (arguments[i] == ',' && quoted) {
        Add(arguments.substr(i), "comma inside quoted text: the argument text is split at every comma, quotes or "
                                 "not, so this text becomes two arguments; get the comma from chr(\"44\") into a "
                                 "variable first");
        return true;
      }
    }
    return false;
  }

  void TextAfterCall() {
    const std::string_view text = site_.text;
    // Skips blanks only, so a tab after the ")" counts as text. When the ")" is the last character
    // the search starts at the end and gives npos.
    const std::size_t after = text.find_first_not_of(' ', text.find(')') + 1);
    if (after == std::string_view::npos) return;
    Add(text.substr(after), "text after the call: everything after the call's first \")\" is ignored; put it "
                            "inside the parentheses or on a line of its own");
  }

  void ArgumentCount(const Command& command) {
    // Made signed to compare with the command's int. With 3 read and 5 given, the message speaks
    // of the 2 after them.
    const int given = static_cast<int>(site_.call.arguments.size());
    if (given < command.arguments) {
      Add(site_.call.name, "too few arguments: " + std::string(command.name) + " reads " + Arguments(command.arguments) +
                               ", and this call gives " + std::to_string(given) +
                               ", so the program ends with an index-out-of-range error; give all of them");
    } else if (given > command.arguments) {
      Add(site_.call.name, "too many arguments: " + std::string(command.name) + " reads " + Arguments(command.arguments) +
                               ", and the " + std::to_string(given - command.arguments) +
                               " after them are evaluated and ignored; remove them");
    }
  }

  // Compares what the command gives with what the line does with it. A result kind that is neither
  // None nor Computed is accepted both stored and dropped.
  void Result(const Command& command) {
    const std::string name(command.name);
    if (site_.assigned && command.result == CommandResult::None) {
      Add(site_.call.name, "no result: " + name + " gives none, so " + Quoted(site_.variable) +
                               " receives Empty; call it on its own, as " + name + "(...)");
    } else if (!site_.assigned && command.result == CommandResult::Computed) {
      Add(site_.call.name, "result dropped: " + name + " gives a result, and a call on its own drops it; store it, as "
                               "VARIABLE == " + name + "(...)");
    }
  }

  const ScriptView& script_;
  const CallSite& site_;
  const ScriptLine& line_;
  Findings& findings_;
};

}  // namespace

void CheckCall(const ScriptView& script, const CallSite& site, Findings& findings) {
  CallRules(script, site, findings).Run();
}

}  // namespace corvane::check
