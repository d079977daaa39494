// The number reader, the text form and the strict conversions on arbitrary
// texts, checked for the properties that scripts rely on.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "core/error.h"
#include "core/value.h"

namespace {

using corvane::ErrorKind;
using corvane::Value;

void Require(bool holds, const char* property) {
  if (holds) return;
  std::fprintf(stderr, "property broken: %s\n", property);
  std::abort();
}

// A finite Double is carried on as its 15-digit text form; reading that
// text back must give the same 15 digits, and arithmetic must read the
// Double as the number that its text form gives.
void CheckTextFormReadsBack(double number) {
  if (!std::isfinite(number)) return;
  const std::string text = corvane::TextForm(Value::Double(number));
  const double readBack = corvane::ReadNumber(text);
  Require(corvane::TextForm(Value::Double(readBack)) == text, "the text form reads back as itself");
  Require(corvane::NumberOf(Value::Double(number)) == readBack, "a Double reads as its text form");
}

// A strict conversion gives a finite number or raises one of its two errors.
template <typename Conversion>
void CheckStrict(Conversion convert, std::string_view text) {
  try {
    Require(std::isfinite(static_cast<double>(convert(text))), "a strict conversion gives a finite number");
  } catch (const corvane::Error& error) {
    Require(error.kind() == ErrorKind::TypeMismatch || error.kind() == ErrorKind::Overflow,
            "a strict conversion raises only type mismatch or overflow");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // The fuzzer's buffer holds exactly the text, so a read past it is caught.
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  CheckTextFormReadsBack(corvane::ReadNumber(text));
  if (size >= sizeof(double)) {
    double bits;
    std::memcpy(&bits, data, sizeof bits);
    CheckTextFormReadsBack(bits);
  }
  CheckStrict(corvane::ToSingle, text);
  CheckStrict(corvane::ToLong32, text);
  return 0;
}
