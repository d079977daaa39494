#include "commands/text_functions.h"

#include <cstring>
#include <string>
#include <string_view>

#include "core/error.h"
#include "core/locale.h"

namespace corvane::commands {
namespace {

// The position of the first occurrence at or after start, or 0.
int32_t PositionOf(const std::string& sought, const std::string& text, int32_t start) {
  if (text.empty()) return 0;
  // find gives npos for a start beyond the end, and the start itself for an
  // empty sought text at most one past the end.
  std::size_t found = text.find(sought, static_cast<std::size_t>(start) - 1);
  return found == std::string::npos ? 0 : static_cast<int32_t>(found + 1);
}

// Stores the text as the result, in the room of the text the result held.
// Most results are a few characters: a loop is cheaper than a call.
void StoreText(Value& result, std::string_view text) {
  std::string& room = result.TextRoom();
  room.resize(text.size());
  if (text.size() > 16) std::memcpy(room.data(), text.data(), text.size());
  else for (std::size_t i = 0; i < text.size(); ++i) room[i] = text[i];
}

}  // namespace

// The length's text is read first and converted after the start, so a
// length that is no number is reported before a start below 1.
void Mid(const ArgumentList& args, Platform&, Value& result) {
  args.text(2);
  const int32_t start = args.long32(1);
  const std::string& text = args.text(0);
  const int32_t length = args.long32(2);
  if (start < 1 || length < 0) throw Error(ErrorKind::InvalidArgument);
  const std::size_t first = static_cast<std::size_t>(start) - 1;
  if (first >= text.size()) return StoreText(result, {});
  StoreText(result, std::string_view(text).substr(first, static_cast<std::size_t>(length)));
}

void LCase(const ArgumentList& args, Platform&, Value& result) {
  const std::string& text = args.text(0);
  locale::LowerCaseInto(text, result.TextRoom());
}

void UCase(const ArgumentList& args, Platform&, Value& result) {
  const std::string& text = args.text(0);
  locale::UpperCaseInto(text, result.TextRoom());
}

void InStr(const ArgumentList& args, Platform&, Value& result) {
  int32_t start = args.long32(0);
  const std::string& text = args.text(1);
  const std::string& sought = args.text(2);
  if (start < 1) throw Error(ErrorKind::InvalidArgument);
  result = Value::Long(PositionOf(sought, text, start));
}

void Len(const ArgumentList& args, Platform&, Value& result) {
  result = Value::Long(static_cast<int32_t>(args.text(0).size()));
}

void Chr(const ArgumentList& args, Platform&, Value& result) {
  int32_t code = args.long32(0);
  if (code < 0 || code > 255) throw Error(ErrorKind::InvalidArgument);
  const char character = static_cast<char>(code);
  StoreText(result, std::string_view(&character, 1));
}

void Asc(const ArgumentList& args, Platform&, Value& result) {
  const std::string& text = args.text(0);
  if (text.empty()) throw Error(ErrorKind::InvalidArgument);
  result = Value::Integer(static_cast<unsigned char>(text.front()));
}

void Reverse(const ArgumentList& args, Platform&, Value& result) {
  const std::string& text = args.text(0);
  result.TextRoom().assign(text.rbegin(), text.rend());
}

}  // namespace corvane::commands
