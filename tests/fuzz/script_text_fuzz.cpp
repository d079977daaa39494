// The packer's conversion between UTF-8 script files and the runner's code
// page, on arbitrary bytes: whatever converts comes back as it was.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "tools/script_text/script_text.h"

namespace {

namespace script_text = corvane::script_text;

void Require(bool holds, const char* property) {
  if (holds) return;
  std::fprintf(stderr, "property broken: %s\n", property);
  std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);

  // Every byte of the code page is a character with a UTF-8 form.
  const std::string utf8 = script_text::FromCodePage(bytes);
  Require(script_text::ToCodePage(utf8) == bytes, "code page to UTF-8 and back");

  // A UTF-8 text that converts at all converts back to itself, less the
  // byte order mark that an editor may have put before it.
  std::string_view text = bytes;
  if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
  try {
    Require(script_text::FromCodePage(script_text::ToCodePage(bytes)) == text, "UTF-8 to code page and back");
  } catch (const script_text::TextError& error) {
    Require(error.line >= 1 && error.column >= 1, "a text error names a line and column");
  }

  const std::string crLf = script_text::ToCrLf(bytes);
  Require(script_text::ToCrLf(crLf) == crLf, "line breaks already CR LF stay as they are");
  return 0;
}
