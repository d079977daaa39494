// The checker on script texts: each snippet with the warnings it draws, by
// line, column and rule, and scripts that draw none.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "os/read_whole_file.h"
#include "tools/check/checker.h"
#include "tools/script_text/script_text.h"

namespace corvane::check {
namespace {

namespace fs = std::filesystem;

// The script as the packer appends it.
std::string Packed(const std::string& source) { return script_text::ToCrLf(script_text::ToCodePage(source)); }

// "LINE:COLUMN: rule", the rule being the message up to its first colon.
std::vector<std::string> Found(const std::string& source) {
  std::vector<std::string> found;
  // Warnings stay in the order CheckScript returns them, and the comparison is of whole lists, so
  // an expected list must name them in that order. In these cases that is by line, then by column.
  for (const Warning& warning : CheckScript(Packed(source))) {
    // A message without a colon would be kept whole, since find then gives npos and substr takes
    // the rest.
    found.push_back(std::to_string(warning.line) + ":" + std::to_string(warning.column) + ": " +
                    warning.text.substr(0, warning.text.find(':')));
  }
  return found;
}

// The script is written with LF alone, and Found packs it before the check. An empty list of
// warnings is a claim too: the script must draw nothing at all.
struct Case {
  std::string script;
  std::vector<std::string> warnings;
};

void ExpectWarnings(const std::vector<Case>& cases) {
  // EXPECT, not ASSERT, lets the later cases run after a failure. All cases fail at this one line,
  // so the script is printed to tell which it was.
  for (const Case& c : cases) EXPECT_EQ(Found(c.script), c.warnings) << c.script;
}

// Letter case, leading blanks and one blank before "(" are accepted in a command name. A tab on
// either side is not, nor are two blanks inside "create textbox". The column is that of the name:
// in `x == lenght("abc")` it starts at 6.
TEST(Checker, CommandNames) {
  ExpectWarnings({
      {"captoin(\"Hi\")\n", {"1:1: no such command"}},
      {"CAPTION(\"Hi\")\n   Caption (\"Hi\")\n", {}},
      {"\tcaption(\"Hi\")\n", {"1:1: tab before a command name"}},
      {"caption\t(\"Hi\")\n", {"1:1: tab after a command name"}},
      {"create  textbox(\"0\", \"0\")\n", {"1:1: no such command"}},
      {"dim x\nx == lenght(\"abc\")\n", {"2:6: no such command"}},
      {"if(a = b)\n", {"1:1: keyword without a blank"}},
  });
}

// A name that is assigned to and one that is read draw different rules, and a "dim" further down
// turns "not declared" into "declared too late". Variable names, unlike command names, are matched
// with their letter case: Count does not declare count. In the last script the empty piece between
// two commas counts as a name, so an assignment with nothing before its "=" is silent.
TEST(Checker, DeclaredNames) {
  ExpectWarnings({
      {"x = \"1\"\n", {"1:1: not declared"}},
      {"x == chr(\"65\")\n", {"1:1: not declared"}},
      {"x = \"1\"\ndim x\n", {"1:1: declared too late"}},
      {"dim Count\ncount = \"1\"\n", {"2:1: not declared"}},
      {"dim a\na = b\n", {"2:5: name never declared"}},
      {"dim a, b\na = b\nb = a & \"x\"\n", {}},
      {"dim a,,b\n = \"1\"\n", {}},
  });
}

// These cases rest on one rule: the character right before an operator is never part of a name, so
// exactly one blank belongs there. `total+"1"` reads "tota", and two blanks leave one in the name.
// The last name of an expression must run to the very end, so a blank, a comment or a blank before
// ")" behind it spoils the read. In the last script only the "\" at column 17 is reported, as the
// "*" stands in its own group.
TEST(Checker, NamesBesideOperators) {
  ExpectWarnings({
      {"dim a, total\na = total+\"1\"\n", {"2:5: no blank before \"+\""}},
      {"dim a, b\na = a+b\n", {"2:5: no blank before \"+\""}},
      {"dim a, b\na = a  + b\n", {"2:5: two blanks before \"+\""}},
      {"dim a, b\na = b \n", {"2:5: last name never read"}},
      {"dim a, b\na = b ' note\n", {"2:5: last name never read"}},
      {"dim a, b\na = (b ) & \"x\"\n", {"2:6: last name never read"}},
      {"dim a, b\na = a b\n", {"2:5: operator missing"}},
      {"dim a, b\na = b \"x\" + \"1\"\n", {"2:5: operator missing after \"b\""}},
      {"dim a\na = \"a\" \"b\"\n", {"2:9: operator missing"}},
      {"dim a\na = \"1\" + - \"2\"\n", {"2:11: two operators in a row"}},
      {"dim a\na = \"1\" +\n", {"2:9: operator at the end"}},
      {"dim a, b\na = -b\na = a + b & \"x\" \\ (a * b)\n", {"3:17: arithmetic after a join"}},
  });
}

// "end" and "else" count only when they are the whole line, so a trailing blank, a comment or an
// indent is enough for a warning, placed at column 1 even for the indented "end". An indented "if"
// is placed at the word instead, here column 3. A misspelt "else" or "end" still counts for the
// block structure, as no second warning about an open block follows.
TEST(Checker, BlockWords) {
  ExpectWarnings({
      {"dim a\nif a = \"\"\nend \n", {"3:1: \"end\" with more on its line"}},
      {"dim a\nif a = \"\"\nelse ' other\nend\n", {"3:1: \"else\" with more on its line"}},
      {"dim a\nwhile a < \"3\"\na = a + \"1\"\n  end\n", {"4:1: \"end\" with more on its line"}},
      {"dim a\n  if a = \"\"\nend\n", {"2:3: keyword not at the start"}},
      {"dim a\nif\ta = \"\"\nend\n", {"2:1: tab after a keyword"}},
      {"else\nend\n", {"1:1: \"else\" without \"if\"", "2:1: \"end\" without a block"}},
      {"dim a\nif a = \"1\"\ncaption(a)\nelse\ncaption(\"no\")\nend\n", {}},
  });
}

TEST(Checker, BlocksDoNotNest) {
  ExpectWarnings({
      // The skip of a False outer "if" stops at the inner block's "else".
      {"dim a\nif a = \"1\"\nif a = \"2\"\ncaption(a)\nelse\ncaption(\"x\")\nend\nend\n",
       {"3:1: \"if\" inside a block"}},
      // The inner block ends with the outer one: every skip ends right.
      {"dim a\nif a = \"1\"\nif a = \"2\"\ncaption(a)\nend\nend\n", {}},
      // Lines after the inner block run when the outer "while" is False.
      {"dim a\nwhile a < \"3\"\nwhile a < \"2\"\na = a + \"1\"\nend\ncaption(a)\nend\n",
       {"3:1: \"while\" inside a block"}},
      {"dim a\nwhile a < \"3\"\na = a + \"1\"\nwhile a < \"2\"\na = a + \"1\"\nend\nend\n", {}},
  });
}

TEST(Checker, EndOfAnIfInsideALoop) {
  ExpectWarnings({
      {"dim a\nwhile a < \"3\"\nif a = \"1\"\ncaption(a)\nend\na = a + \"1\"\nend\n",
       {"3:1: \"if\" inside a block", "5:1: \"end\" of an \"if\" inside a loop"}},
      {"dim a\nwhile a < \"3\"\na = a + \"1\"\nif a = \"1\"\ncaption(a)\nelse\ncaption(\"x\")\nend\n\n' done\nend\n",
       {}},
  });
}

// A label is all that follows "goto ", and it is sought only below the goto as a whole line,
// letter for letter. So `skip ' here` and a different letter case do not match. It also means that
// `x = "1"` or `show()` can serve as a label, and such a line is reported because it does
// something as well. The column is that of the label, 6, or 1 when there is none.
TEST(Checker, GotoAndLabels) {
  ExpectWarnings({
      {"goto skip\ncaption(\"a\")\nskip\n", {}},
      {"top\ngoto top\n", {"2:6: label before its goto"}},
      {"goto done\ncaption(\"a\")\n", {"1:6: label not found"}},
      {"goto skip\nskip ' here\n", {"1:6: label not found"}},
      {"goto Skip\nskip\n", {"1:6: label not found"}},
      {"goto \n", {"1:1: goto without a label"}},
      {"dim x\ngoto x = \"1\"\nx = \"1\"\n", {"3:1: label is also a statement"}},
      {"goto show()\nshow()\n", {"2:1: label is also a statement"}},
  });
}

// Quotes do not shield an apostrophe, a comma or a ")". In `caption("it's")` the comment starts at
// column 12 and takes the ")" with it, so the "(" at column 8 is reported too. A call ends at its
// first ")": in `caption(ucase(s))` that is column 16, which leaves the ")" at 17 as text after
// the call. An opening parenthesis in quotes is harmless.
TEST(Checker, QuotesCommentsAndArguments) {
  ExpectWarnings({
      {"caption(\"it's\")\n", {"1:8: call without \")\"", "1:12: apostrophe inside quoted text"}},
      {"dim a\na = \"abc\n", {"2:5: double quote without partner"}},
      {"caption(\")\")\n", {"1:10: \")\" inside quoted text"}},
      // No quote closes it: the missing quote is the fix, where it opened.
      {"caption(\"Hello)\n", {"1:9: double quote without partner"}},
      {"caption(\"a\" & \"b)\n", {"1:15: double quote without partner"}},
      {"msgbox(\"a,b\", \"0\", \"t\")\n", {"1:10: comma inside quoted text"}},
      {"dim s\ncaption(ucase(s))\n", {"2:14: nested call", "2:17: text after the call"}},
      {"caption((\"a\"))\n", {"1:9: group in an argument", "1:14: text after the call"}},
      {"caption(\"(\")\n", {}},
      {"caption(\"a\") & \"b\"\n", {"1:14: text after the call"}},
      {"dim n\nn == len(\"abc\") + \"1\"\n", {"2:17: text after the call"}},
      {"dim x, s\nx = len(s)\n", {"2:5: command in an expression"}},
      {"dim x, s\nx = ucase (s) & \"!\"\n", {"2:5: command in an expression"}},
      {"dim x\nx = (\"1\"\n", {"2:5: \"(\" without \")\""}},
      {"f(a\n", {"1:2: call without \")\""}},
      {"dim x\nx == y\n", {"2:5: command assignment without a call"}},
  });
}

// A condition is one comparison, and what follows its first comparison sign is one operand. In `a
// = b = c` that operand is "b = c", reported where it starts, at column 8; in `a > = b` it is "=
// b". Groups around the whole condition and joins are never True. Unlike "+" in an expression,
// ">=" needs no blank before it, as `a>=b` shows.
TEST(Checker, Conditions) {
  ExpectWarnings({
      {"dim a, b\nif (a > b)\nend\n", {"2:4: condition never True"}},
      {"dim a, b\nif a => b\nend\n", {"2:6: condition never True"}},
      {"dim a, b\nif a >< b\nend\n", {"2:6: condition never True"}},
      {"dim a\nif a\nend\n", {"2:4: condition never True"}},
      {"dim a, b\nif \"x\" & a = b\nend\n", {"2:8: condition never True"}},
      {"dim a\nwhile \nend\n", {"2:7: condition never True"}},
      {"dim a\nif \"abc = a\nend\n", {"2:4: double quote without partner"}},
      {"dim a, b\nif a > = b\nend\n", {"2:8: comparison character in a name"}},
      {"dim a, b, c\nif a = b = c\nend\n", {"2:8: comparison character in a name"}},
      {"dim a, b\nif a + (b) > \"1\"\nend\nif a>=b\nend\nif \"ABC\" == a\nend\n", {}},
  });
}

// A bare number is reported as such and not as an undeclared name, at the column of the number
// itself. The show() in the second script keeps the warning about drawing on a hidden window out
// of the list.
TEST(Checker, NumbersWithoutQuotes) {
  ExpectWarnings({
      {"currentx(100)\n", {"1:10: number without quotes"}},
      {"show()\nline(\"0\", \"0\", 2.5, \"10\")\n", {"2:16: number without quotes"}},
      {"dim x\nx = x + 1\n", {"2:9: number without quotes"}},
      {"currentx(\"100\")\n", {}},
  });
}

// Counts are checked from both sides and reported at the command, not at the argument. A single
// blank between the parentheses is an argument, so `caption( )` passes where `caption()` has too
// few.
TEST(Checker, ArgumentsAndResults) {
  ExpectWarnings({
      {"caption()\n", {"1:1: too few arguments"}},
      {"msgbox(\"Saved\", \"64\")\n", {"1:1: too few arguments"}},
      {"caption( )\nshow()\ncls()\n", {}},
      {"caption(\"a\", \"b\")\n", {"1:1: too many arguments"}},
      {"len(\"abc\")\n", {"1:1: result dropped"}},
      {"dim x\nx == hide()\n", {"2:6: no result"}},
      // The answer of a dialog may be dropped.
      {"dim x, y\nx == msgbox(\"?\", \"36\", \"t\")\ny == inputbox(\"?\", \"t\", \"\")\n"
       "msgbox(\"!\", \"0\", \"t\")\n",
       {}},
  });
}

// What the window has when a line runs, where the order of the lines is
// certain; silent after the first loop and for what a block or a goto may
// have passed over.
TEST(Checker, WindowOrder) {
  ExpectWarnings({
      {"line(\"0\", \"0\", \"9\", \"9\")\nshow()\npoint(\"1\", \"1\")\n", {"1:1: drawing before the window is shown"}},
      {"caption(\"x\")\n  Point(\"1\", \"1\")\ncls()\nview()\ncls()\n",
       {"2:3: drawing before the window is shown", "3:1: drawing before the window is shown"}},
      {"dim a\nif a = \"1\"\nshow()\nend\nline(\"0\", \"0\", \"9\", \"9\")\n", {}},
      {"dim i\nwhile i < \"2\"\nline(\"0\", \"0\", \"9\", \"9\")\nshow()\ni = i + \"1\"\nend\n", {}},
      {"seltext(\"a\")\ncreate textbox(\"0\", \"0\")\nseltext(\"b\")\n", {"1:1: output box used before it is made"}},
      {"dim a\nif a = \"1\"\ncreate textbox(\"0\", \"0\")\nend\nseltext(\"b\")\n", {}},
      {"create textbox(\"0\", \"0\")\ncreate textbox(\"0\", \"9\")\n", {"2:1: second output box"}},
      {"create textbox(\"0\", \"0\")\ndim a\nif a = \"1\"\nelse\ncreate textbox(\"0\", \"9\")\nend\n",
       {"5:1: second output box"}},
      // The first may have been passed over: the second may be the only one.
      {"dim a\nif a = \"1\"\ncreate textbox(\"0\", \"0\")\nend\ncreate textbox(\"0\", \"9\")\n", {}},
      {"goto on\ncreate textbox(\"0\", \"0\")\non\ncreate textbox(\"0\", \"9\")\n", {}},
      {"dim i\nwhile i < \"2\"\ncreate textbox(\"0\", \"0\")\ni = i + \"1\"\nend\n", {}},
  });
}

// The box keeps its first size unless the window is shown after it is
// made, and a hidden window loses what was drawn on it.
TEST(Checker, TheBoxAndTheDrawingOfAShownWindow) {
  const std::string box = "create textbox(\"0\", \"0\")\n";
  const std::string line = "line(\"0\", \"0\", \"9\", \"9\")\n";
  // A drawing is reported as wiped at the show() or view() that follows a hide(), not at the
  // hide() itself, so a script that ends hidden is silent. A cls() in between does not cancel the
  // warning. What is drawn while hidden is reported at the drawing, and the later show() then adds
  // no second warning.
  ExpectWarnings({
      {"show()\n" + box, {"2:1: output box made on a shown window"}},
      {"caption(\"x\")\nview()\ncls()\n" + box + "seltext(\"a\")\n", {"4:1: output box made on a shown window"}},
      {box + "show()\n", {}},
      {"show()\n" + box + "seltext(\"a\")\nhide()\nshow()\n", {}},
      {"show()\nhide()\n" + box, {}},
      {"dim a\nif a = \"1\"\nshow()\nend\n" + box, {}},
      {"show()\n" + line + "hide()\nview()\n", {"4:1: drawing wiped"}},
      {"show()\n" + line + "hide()\ncls()\nshow()\n" + line, {"5:1: drawing wiped"}},
      {"show()\n" + line + "view()\n" + line + "hide()\n", {}},
      {"show()\n" + line + "hide()\nshow()\n" + line, {"4:1: drawing wiped"}},
      {"show()\nhide()\n" + line + "show()\n", {"3:1: drawing while the window is hidden"}},
      {"show()\ndim a\nif a = \"1\"\nhide()\nend\n" + line, {}},
  });
  const auto warnings = CheckScript(Packed("show()\n" + box));
  // ASSERT stops the test here when the count is wrong, since the next line reads warnings[0].
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_EQ(warnings[0].text,
            "output box made on a shown window: line 1 has shown the window whenever this line runs, and a box made "
            "then keeps its small first size; make the box before show(), or call hide() and show() after it, which "
            "stretch it to the window and wipe the drawing");
}

// A loop before any show() that nothing inside can end: no window, no way
// to stop the program but to kill it.
TEST(Checker, LoopsThatRunUnseen) {
  // The silent scripts each take away one condition of the rule: the loop assigns to its variable,
  // a dialog appears, view() shows the window, or show() ran before the loop. The show() in the
  // second script does not help, as it stands after a loop that never ends. A condition with a
  // group in it is left alone.
  ExpectWarnings({
      {"dim a\nwhile a = \"\"\ncaption(\"x\")\nend\n", {"2:1: loop without a way out on a hidden window"}},
      {"while \"1\" = \"1\"\ncls()\nend\nshow()\n", {"1:1: loop without a way out on a hidden window"}},
      {"dim i\nwhile i < \"3\"\ni = i + \"1\"\nend\n", {}},
      {"dim a\nwhile a = \"\"\na == inputbox(\"?\", \"t\", \"\")\nend\n", {}},
      {"dim a\nwhile a = \"\"\nmsgbox(\"?\", \"0\", \"t\")\nend\n", {}},
      {"dim a\nwhile a = \"\"\nview()\nend\n", {}},
      {"show()\ndim a\nwhile a = \"\"\ncaption(\"x\")\nend\n", {}},
      {"dim a, b\nwhile (a) = b\ncaption(\"x\")\nend\n", {}},
  });
}

// Letter case and the number of blanks between the two words do not matter, but "else" must be a
// word of its own, so elsewhere is an ordinary variable. The last script is the advised form; its
// two "end" lines are adjacent, so the nesting rules stay silent as well.
TEST(Checker, ElseIfIsNamedForWhatItIs) {
  ExpectWarnings({
      {"dim a\nif a = \"5\"\ncaption(\"5\")\nelse if a = \"6\"\ncaption(\"6\")\nend\n", {"4:1: no \"else if\""}},
      {"dim a\nif a = \"5\"\nElse  IF(a)\nend\n", {"3:1: no \"else if\""}},
      {"dim elsewhere\nelsewhere = \"1\"\n", {}},
      {"dim a\nif a = \"5\"\ncaption(\"5\")\nelse\nif a = \"6\"\ncaption(\"6\")\nend\nend\n", {}},
  });
  const auto warnings = CheckScript(Packed("dim a\nif a = \"5\"\nelse if a = \"6\"\nend\n"));
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_EQ(warnings[0].text,
            "no \"else if\": this language has none, and the line is no \"else\" but an assignment to a variable "
            "named \"else if a\", which stores nothing; write else alone on its line, and an if block after it");
}

// Operators have no precedence, so what matters is whether a "-" or "*" comes after an "&" outside
// parentheses. `i - "1" & " left"` is silent because the subtraction is done first. In the first
// script the quoted text fills columns 9 to 21, which puts the "-" at 27.
TEST(Checker, ArithmeticAfterAJoin) {
  ExpectWarnings({
      {"dim i\ncaption(\"Counted to \" & i - \"1\")\n", {"2:27: arithmetic after a join"}},
      {"dim s, i\ns = s & i * \"2\" & \"!\"\n", {"2:11: arithmetic after a join"}},
      {"dim s, i\ns = \"Counted to \" & (i - \"1\")\ns = i - \"1\" & \" left\"\ns = s & i & \"!\"\n", {}},
  });
  const auto warnings = CheckScript(Packed("dim i\ncaption(\"Counted to \" & i - \"1\")\n"));
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_EQ(warnings[0].text,
            "arithmetic after a join: strictly left to right, this computes (\"Counted to \" & i) - \"1\", the "
            "number of the joined text; to join a result, put the arithmetic in parentheses, as a & (b - c)");
}

// Only a script packed as it is can hold them.
TEST(Checker, LineBreaksOfLineFeedAlone) {
  // The text goes to CheckScript directly, because Packed would turn each LF into CR LF and remove
  // what is tested here.
  const auto warnings = CheckScript("caption(\"a\")\ncaption(\"b\")\n");
  // The warning is sought by its opening words and not by its place, since the joined line may
  // draw others as well.
  const auto told = std::find_if(warnings.begin(), warnings.end(), [](const Warning& warning) {
    return warning.text.starts_with("line break without CR: the runner breaks lines at CR LF only, so the lines from "
                                    "here on run as part of this one; pack without --raw");
  });
  ASSERT_NE(told, warnings.end());
  EXPECT_EQ(told->line, 1);
  // `caption("a")` takes 12 bytes, so the lone LF is the 13th.
  EXPECT_EQ(told->column, 13);
  // The same text is silent once it has been packed, and so is one that already has CR LF and is
  // checked as it is.
  EXPECT_EQ(Found("caption(\"a\")\ncaption(\"b\")\n"), std::vector<std::string>{});
  EXPECT_EQ(CheckScript("caption(\"a\")\r\ncaption(\"b\")\r\n").size(), 0u);
}

// An idle line gets the most telling rule: a command name without parentheses, a keyword without
// its rest, or neither. Comments, empty lines and lines of blanks are no mistakes.
TEST(Checker, LinesThatDoNothing) {
  ExpectWarnings({
      {"cls\n", {"1:1: command without parentheses"}},
      {"dim\n", {"1:1: keyword alone"}},
      {"hello\n", {"1:1: line does nothing"}},
      {"' a comment\n\n   \n", {}},
  });
}

TEST(Checker, TheRunnersWindowOfOneThousandBytes) {
  // The NUL characters that fill up a short script make a last "end" none.
  ExpectWarnings({
      {"dim a\nwhile a < \"3\"\na = a + \"1\"\nend", {"4:4: no line break at the end"}},
      {"caption(\"a\")", {}},
  });
  const std::string full = std::string(998, '\'') + "\n";  // 1000 bytes with its CR
  // A script that fills the window to the last byte is still whole, so the limit itself draws no
  // warning.
  EXPECT_EQ(Found(full), std::vector<std::string>{});
  // The nine bytes of `caption("` and 991 of the letters fill the window. The closing quote and
  // ")" fall behind the cut, so the call is reported as open at its "(" in column 8, and the first
  // byte lost is column 1001.
  const std::string over = "caption(\"" + std::string(995, 'a') + "\")\n";
  const std::vector<std::string> cut = {"1:8: call without \")\"", "1:1001: script too long"};
  EXPECT_EQ(Found(over), cut);
  // What stands after the cut is not checked, as it never runs.
  EXPECT_EQ(Found(full + "captoin(\"a\")\n"), std::vector<std::string>{"2:1: script too long"});
}

TEST(Checker, MessagesNameTheRuleAndTheFix) {
  const auto warnings = CheckScript(Packed("dim a, total\na = total+\"1\"\ngoto top\n"));
  ASSERT_EQ(warnings.size(), 2u);
  EXPECT_EQ(warnings[0].text,
            "no blank before \"+\": the name read here is \"tota\", not \"total\", since the character right before "
            "an operator is never part of a name; put one blank before \"+\"");
  EXPECT_EQ(warnings[1].text,
            "label not found: no line after this one reads \"top\", so every line after it is passed over; add the "
            "label line, or check its spelling");
  // The 18 characters end just behind the quoted name. The script holds an accented letter and a
  // tab inside quotes, and the first warning must still be the one about "x" at column 1.
  EXPECT_EQ(CheckScript(Packed("x = \"é\" \"\t\"\n"))[0].text.substr(0, 18), "not declared: \"x\" ");
}

TEST(Checker, ExamplesAreClean) {
  // Without this count the test would pass when the folder holds no script with the extension
  // looked for.
  int checked = 0;
  // Only the folder itself is listed, so scripts in folders below it are not checked.
  for (const auto& entry : fs::directory_iterator(fs::path(CORVANE_SOURCE_DIR) / "examples")) {
    if (entry.path().extension() != ".cvn") continue;
    ++checked;
    const auto warnings = CheckScript(Packed(ReadWholeFile(entry.path())));
    for (const Warning& warning : warnings) {
      // Each warning becomes a failure of its own with its place, so one run lists everything to
      // mend in all the examples.
      ADD_FAILURE() << entry.path().filename() << ':' << warning.line << ':' << warning.column << ": "
                    << warning.text;
    }
  }
  EXPECT_GT(checked, 0);
}

TEST(Checker, NeverFailsOnTheFuzzCorpus) {
  const fs::path corpus = fs::path(CORVANE_SOURCE_DIR) / "tests" / "fuzz" / "corpus";
  if (!fs::exists(corpus)) GTEST_SKIP() << "no fuzz corpus";
  for (const auto& entry : fs::recursive_directory_iterator(corpus)) {
    // The recursive walk yields folders too, and those have no bytes to read.
    if (!entry.is_regular_file()) continue;
    // The files go in as they are, without Packed, since the checker must bear any bytes. The
    // warnings are dropped: only an exception fails the test.
    EXPECT_NO_THROW(CheckScript(ReadWholeFile(entry.path()))) << entry.path();
  }
}

TEST(Checker, PicturesAndIconsThatAreNotPacked) {
  // A table of its own, as these cases also need the set of packed names, which Case and Found do
  // not carry.
  const struct {
    const char* script;
    // Names in the set are written with "/", while a script may use "\" as well: both spellings of
    // the logo find "art/logo.ico". Letter case is not evened out in the same way.
    std::set<std::string> packed;
    std::vector<std::string> warnings;
  } cases[] = {
      {"picture(\"sky.png\")\n", {}, {"1:9: unpacked-file"}},
      {"icon(\"art\\logo.ico\")\n", {}, {"1:6: unpacked-file"}},
      {"picture(\"sky.png\")\nicon( \"logo.ico\" )\n", {"sky.png"}, {"2:7: unpacked-file"}},
      {"picture(\"sky.png\")\n", {"sky.png"}, {}},
      {"icon(\"art\\logo.ico\")\nicon(\"art/logo.ico\")\n", {"art/logo.ico"}, {}},
      {"PICTURE(\"sky.png\")\n", {}, {"1:9: unpacked-file"}},
      {"dim r\nr == picture(\"sky.png\")\n", {}, {"2:6: no result", "2:14: unpacked-file"}},
      // Letter case counts, as when the program runs.
      {"picture(\"Sky.png\")\n", {"sky.png"}, {"1:9: unpacked-file"}},
      // No file is named: the empty picture, or a name that is computed.
      {"picture(\"\")\nicon(\"\")\n", {}, {}},
      {"dim f\nf = \"sky.png\"\npicture(f)\npicture(\"sky\" & \".png\")\n", {}, {}},
      {"' picture(\"sky.png\")\ncaption(\"sky.png\")\n", {}, {}},
  };
  for (const auto& c : cases) {
    std::vector<std::string> found;
    for (const Warning& warning : CheckScript(Packed(c.script), c.packed)) {
      found.push_back(std::to_string(warning.line) + ":" + std::to_string(warning.column) + ": " +
                      warning.text.substr(0, warning.text.find(':')));
    }
    EXPECT_EQ(found, c.warnings) << c.script;
  }
}

// Windows finds Sky.png as sky.png in a folder, but not among the packed files.
TEST(Checker, UnpackedFileWarningNamesThePackedFileInOtherLetterCase) {
  // The name differs from the packed one in slash and in letter case. Only the letter case keeps
  // them apart, so the message must point to art/sky.png and leave logo.ico out.
  const auto warnings = CheckScript(Packed("picture(\"art\\Sky.PNG\")\n"), {"art/sky.png", "logo.ico"});
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_EQ(warnings[0].text,
            "unpacked-file: \"art\\Sky.PNG\" is read from the current folder when the program runs; the file packed "
            "as art/sky.png is not it, since letter case counts; write the name as it was packed");
}

TEST(Checker, UnpackedFileWarningSaysHowToPackIt) {
  // No set is given, which counts as nothing packed. The accented letter goes through the code
  // page in Packed and must come back in the message as it was written, and the name to add has
  // "/" where the script has "\".
  const auto warnings = CheckScript(Packed("icon(\"art\\caf\u00e9.ico\")\n"));
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_EQ(warnings[0].text,
            "unpacked-file: \"art\\caf\u00e9.ico\" is read from the current folder when the program runs; pack it "
            "with --add art/caf\u00e9.ico");
}

}  // namespace
}  // namespace corvane::check
