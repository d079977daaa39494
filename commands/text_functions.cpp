#include "commands/text_functions.h"

#include <string>
#include <string_view>

#include "core/error.h"
#include "core/locale.h"

namespace corvane::commands {
namespace {

// The length is converted here, after the start, so a length that is no
// number is reported before a start below 1.
std::string Substring(const std::string& text, int32_t start, std::string_view lengthText) {
  int32_t length = ToLong32(lengthText);
  if (start < 1 || length < 0) throw Error(ErrorKind::InvalidArgument);
  std::size_t first = static_cast<std::size_t>(start) - 1;
  if (first >= text.size()) return {};
  return text.substr(first, static_cast<std::size_t>(length));
}

}  // namespace

Value Mid(const ArgumentList& args, Platform&) {
  const std::string& lengthText = args.text(2);
  int32_t start = args.long32(1);
  const std::string& text = args.text(0);
  return Value::Text(Substring(text, start, lengthText));
}

Value LCase(const ArgumentList& args, Platform&) {
  return Value::Text(locale::LowerCased(args.text(0)));
}

Value UCase(const ArgumentList& args, Platform&) {
  return Value::Text(locale::UpperCased(args.text(0)));
}

Value InStr(const ArgumentList& args, Platform&) {
  int32_t start = args.long32(0);
  const std::string& text = args.text(1);
  const std::string& sought = args.text(2);
  if (start < 1) throw Error(ErrorKind::InvalidArgument);
  if (text.empty()) return Value::Long(0);
  // find gives npos for a start beyond the end, and the start itself for an
  // empty sought text at most one past the end.
  std::size_t found = text.find(sought, static_cast<std::size_t>(start) - 1);
  if (found == std::string::npos) return Value::Long(0);
  return Value::Long(static_cast<int32_t>(found + 1));
}

Value Len(const ArgumentList& args, Platform&) {
  return Value::Long(static_cast<int32_t>(args.text(0).size()));
}

Value Chr(const ArgumentList& args, Platform&) {
  int32_t code = args.long32(0);
  if (code < 0 || code > 255) throw Error(ErrorKind::InvalidArgument);
  return Value::Text(std::string(1, static_cast<char>(code)));
}

Value Asc(const ArgumentList& args, Platform&) {
  const std::string& text = args.text(0);
  if (text.empty()) throw Error(ErrorKind::InvalidArgument);
  return Value::Integer(static_cast<unsigned char>(text.front()));
}

Value Reverse(const ArgumentList& args, Platform&) {
  const std::string& text = args.text(0);
  return Value::Text(std::string(text.rbegin(), text.rend()));
}

}  // namespace corvane::commands
