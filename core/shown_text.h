// Texts as they may go to a terminal. What comes from a script, a file name
// or the command line may hold control characters that move the cursor,
// change colours or speak to the terminal, and hide or forge what is
// printed; every text of that kind that the runner and the tools print
// passes through here.
#pragma once

#include <string>
#include <string_view>

namespace corvane {

// Where a text comes from: the runner's 8-bit text in its code page (a
// script, a file name that a script gives), or a name that the system gave
// (a file name, a program's name as it was started), as UTF-8 bytes.
enum class TextFrom { CodePage, System };

// What of the text stays as it is: nothing, so that it is shown on one line;
// or its line breaks (LF) and tabs, for a text shown as lines, as a listing
// shows a script.
enum class Layout { OneLine, Lines };

// The text in UTF-8 with every control character (codes 0 to 31, 127 and
// 128 to 159) written as \t, \r, \n, \0 or \xHH, and a run of N NUL
// characters, such as the one that fills up a short script, as \0{N}. The
// bytes of a system name that are no UTF-8 are written as \xHH as well.
std::string Shown(std::string_view text, TextFrom from = TextFrom::CodePage, Layout layout = Layout::OneLine);

// The 8-bit text escaped as Shown escapes it, still in the code page: for a
// file name in a box, which the window system converts itself.
std::string EscapedControls(std::string_view text, Layout layout = Layout::OneLine);

// The shown text in double quotes.
std::string Quoted(std::string_view text);

// The text as a literal that reads back unambiguously: in double quotes,
// with \\ and \" for a backslash and a double quote, \r, \n and \t, and
// \xHH for every other control character.
std::string Literal(std::string_view text);

// Literal without its quotes, for a text written out in pieces: the pieces'
// escapes joined are the whole text's.
std::string LiteralInside(std::string_view text);

}  // namespace corvane
