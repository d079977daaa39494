#include "commands/text_functions.h"

#include <algorithm>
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

// The result's text, to be written over with a text of `size` characters
// in the room of the text that the result held. A room of a long text that
// is far larger than that is let go, so that a variable keeps no memory
// that its text does not use.
[[gnu::noinline]] void LetGo(std::string& room) { std::string().swap(room); }

[[gnu::always_inline]] inline std::string& ResultRoom(Value& result, std::size_t size) {
  constexpr std::size_t kKeptRoom = 4096;
  std::string& room = result.TextRoom();
  if (room.capacity() > kKeptRoom && room.capacity() / 2 > size) [[unlikely]] LetGo(room);
  return room;
}

// Most results are a few characters: a loop is cheaper than a call.
void StoreText(Value& result, std::string_view text) {
  std::string& room = ResultRoom(result, text.size());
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
  locale::LowerCaseInto(text, ResultRoom(result, text.size()));
}

void UCase(const ArgumentList& args, Platform&, Value& result) {
  const std::string& text = args.text(0);
  locale::UpperCaseInto(text, ResultRoom(result, text.size()));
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
  std::string& reversed = ResultRoom(result, text.size());
  reversed.resize(text.size());
  std::reverse_copy(text.begin(), text.end(), reversed.begin());
}

}  // namespace corvane::commands
