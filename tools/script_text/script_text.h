// Script files are written as UTF-8 with LF line breaks; the runner reads
// Windows-1252 text with CR LF line breaks. These turn one into the other.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

namespace corvane::script_text {

// A character that cannot become the runner's text, at a one-based line and
// column (the column counts characters, not bytes).
class TextError : public std::runtime_error {
 public:
  TextError(int line, int column, const std::string& message, bool notUtf8)
      : std::runtime_error(message), line(line), column(column), notUtf8(notUtf8) {}
  int line;
  int column;
  bool notUtf8;  // the bytes are no UTF-8, rather than a character the code page lacks
};

// Each character of the UTF-8 text as its byte in the code page; a leading
// byte order mark is dropped. Raises TextError for invalid UTF-8 and for a
// character the code page lacks.
std::string ToCodePage(std::string_view utf8);

// Whether a text that is no UTF-8 reads as text of the code page, Windows-1252
// (whose letters Latin-1 shares): it holds no NUL and no byte that the code
// page leaves out.
bool ReadsAsCodePage(std::string_view bytes);

// Each byte of the code page as its character in UTF-8.
std::string FromCodePage(std::string_view bytes);

// Every LF that does not already follow a CR becomes CR LF; a lone CR stays.
std::string ToCrLf(std::string_view text);

}  // namespace corvane::script_text
