// The packer's conversion between UTF-8 script files and the runner's code
// page, on arbitrary bytes: whatever converts comes back as it was. And the
// texts shown on a terminal: whatever they hold, what is shown is UTF-8
// without a control character.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "core/shown_text.h"
#include "tools/script_text/script_text.h"

namespace {

namespace script_text = corvane::script_text;

void Require(bool holds, const char* property) {
  if (holds) return;
  std::fprintf(stderr, "property broken: %s\n", property);
  std::abort();
}

// Valid UTF-8 whose only control characters are those that the layout
// keeps: no byte below 32 or 127, and no C1 control (U+0080 to U+009F).
bool IsSafeForATerminal(std::string_view shown, corvane::Layout layout) {
  for (std::size_t i = 0; i < shown.size(); ++i) {
    const auto byte = static_cast<unsigned char>(shown[i]);
    const bool kept = layout == corvane::Layout::Lines && (byte == '\n' || byte == '\t');
    if ((byte < 0x20 && !kept) || byte == 0x7f) return false;
    if (byte == 0xc2 && i + 1 < shown.size() && static_cast<unsigned char>(shown[i + 1]) < 0xa0) return false;
  }
  try {
    script_text::ToCodePage(std::string(shown) + "\n");
  } catch (const script_text::TextError& error) {
    // A character that the code page lacks is fine; bytes that are no UTF-8 are not.
    return std::string_view(error.what()).find("invalid UTF-8") == std::string_view::npos;
  }
  return true;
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

  for (const auto from : {corvane::TextFrom::CodePage, corvane::TextFrom::System}) {
    for (const auto layout : {corvane::Layout::OneLine, corvane::Layout::Lines}) {
      Require(IsSafeForATerminal(corvane::Shown(bytes, from, layout), layout), "a shown text is safe for a terminal");
    }
  }
  Require(IsSafeForATerminal(corvane::Literal(bytes), corvane::Layout::OneLine), "a literal is safe for a terminal");

  const std::string crLf = script_text::ToCrLf(bytes);
  Require(script_text::ToCrLf(crLf) == crLf, "line breaks already CR LF stay as they are");
  return 0;
}
