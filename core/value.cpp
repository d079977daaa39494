#include "core/value.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <limits>

#include "core/error.h"
#include "core/locale.h"

namespace corvane {
namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsReaderBlank(char c) { return c == ' ' || c == '\t' || c == '\n'; }

void AppendInteger(std::string& out, long long number) {
  char buffer[24];
  auto result = std::to_chars(buffer, buffer + sizeof buffer, number);
  out.append(buffer, result.ptr);
}

#ifdef __EMSCRIPTEN__
// The web build's C++ library has no floating-point to_chars and from_chars;
// its C library's printf and strtod round exactly as they do.
const char* WriteScientific(char (&buffer)[32], double number) {
  const int length = std::snprintf(buffer, sizeof buffer, "%.14e", number);
  return buffer + length;
}

// Out of range as from_chars says it: beyond a Double, or a nonzero number
// that reads as 0.
template <typename Number>
bool ReadDecimal(const char* begin, const char* end, Number& number) {
  const std::string text(begin, end);
  errno = 0;
  const Number read = sizeof(Number) == sizeof(double) ? std::strtod(text.c_str(), nullptr)
                                                       : std::strtold(text.c_str(), nullptr);
  const bool outOfRange = errno == ERANGE && (std::isinf(read) || read == 0);
  if (!outOfRange) number = read;
  return !outOfRange;
}
#else
const char* WriteScientific(char (&buffer)[32], double number) {
  return std::to_chars(buffer, buffer + sizeof buffer, number, std::chars_format::scientific, 14).ptr;
}

template <typename Number>
bool ReadDecimal(const char* begin, const char* end, Number& number) {
  return std::from_chars(begin, end, number).ec != std::errc::result_out_of_range;
}
#endif

// Rounds to 15 significant digits and writes "d.dddddddddddddde+XX".
void WriteFifteenDigits(double number, char (&digits)[15], int& exponent) {
  char buffer[32];
  const char* end = WriteScientific(buffer, number);
  const char* p = buffer;
  if (*p == '-') ++p;
  digits[0] = p[0];
  std::memcpy(digits + 1, p + 2, 14);
  std::from_chars(p + 17, end, exponent);  // after "e"; from_chars takes no "+"
  if (p[17] == '+') std::from_chars(p + 18, end, exponent);
}

}  // namespace

void AppendDoubleTextForm(std::string& out, double number) {
  if (number == 0) {
    out += '0';
    return;
  }
  if (!std::isfinite(number)) {
    out += std::isnan(number) ? "NaN" : (number < 0 ? "-Inf" : "Inf");
    return;
  }
  if (IsPlainIntegral(number)) {
    AppendInteger(out, static_cast<long long>(number));
    return;
  }
  char digits[15];
  int exponent = 0;
  WriteFifteenDigits(number, digits, exponent);
  int significant = 15;
  while (significant > 1 && digits[significant - 1] == '0') --significant;
  if (number < 0) out += '-';
  if (exponent < -4 || exponent > 14) {
    out += digits[0];
    if (significant > 1) {
      out += locale::kDecimalSeparator;
      out.append(digits + 1, static_cast<std::size_t>(significant - 1));
    }
    out += 'E';
    out += exponent < 0 ? '-' : '+';
    int magnitude = exponent < 0 ? -exponent : exponent;
    if (magnitude < 10) out += '0';
    AppendInteger(out, magnitude);
    return;
  }
  if (exponent < 0) {
    out += '0';
    out += locale::kDecimalSeparator;
    out.append(static_cast<std::size_t>(-exponent - 1), '0');
    out.append(digits, static_cast<std::size_t>(significant));
    return;
  }
  int integerDigits = exponent + 1;
  for (int i = 0; i < integerDigits; ++i) out += i < significant ? digits[i] : '0';
  if (significant > integerDigits) {
    out += locale::kDecimalSeparator;
    out.append(digits + integerDigits, static_cast<std::size_t>(significant - integerDigits));
  }
}

void AppendTextForm(std::string& out, const Value& value) {
  switch (value.kind()) {
    case Value::Kind::Empty: return;
    case Value::Kind::Text: out += value.text(); return;
    case Value::Kind::Double: AppendDoubleTextForm(out, value.doubleValue()); return;
    case Value::Kind::Long: AppendInteger(out, value.longValue()); return;
    case Value::Kind::Integer: AppendInteger(out, value.integerValue()); return;
  }
}

std::string TextForm(const Value& value) {
  if (value.kind() == Value::Kind::Text) return value.text();
  std::string out;
  AppendTextForm(out, value);
  return out;
}

bool operator==(const Value& a, const Value& b) {
  if (a.kind_ != b.kind_) return false;
  switch (a.kind_) {
    case Value::Kind::Empty: return true;
    case Value::Kind::Text: return a.text_ == b.text_;
    case Value::Kind::Double: return a.number_.real == b.number_.real;
    case Value::Kind::Long: return a.number_.whole == b.number_.whole;
    case Value::Kind::Integer: return a.number_.small == b.number_.small;
  }
  return false;
}

std::string Value::TakeTextForm() {
  if (kind_ != Kind::Text) return TextForm(*this);
  numberRead_ = false;
  return std::move(text_);
}

void Value::KeepNumbers(const Value& a, const Value& b) {
  a.number();
  b.number();
}

double Value::KeepNumber() const {
  readNumber_ = NumberOfTextForm(*this);
  numberRead_ = true;
  return readNumber_;
}

namespace {

// The characters of a number as the reader collects them, blanks left out.
class NumberBuffer {
 public:
  void push(char c) {
    if (size_ < sizeof small_) small_[size_] = c;
    else {
      if (large_.empty()) large_.assign(small_, sizeof small_);
      large_ += c;
    }
    ++size_;
  }
  const char* begin() const { return large_.empty() ? small_ : large_.data(); }
  const char* end() const { return begin() + size_; }
  std::size_t size() const { return size_; }

 private:
  char small_[64];
  std::string large_;
  std::size_t size_ = 0;
};

double ReadRadix(std::string_view text, std::size_t i, int radix) {
  double number = 0;
  for (; i < text.size(); ++i) {
    char c = text[i];
    if (IsReaderBlank(c)) continue;
    int digit = -1;
    if (IsDigit(c)) digit = c - '0';
    else if (c >= 'a' && c <= 'f') digit = c - 'a' + 10;
    else if (c >= 'A' && c <= 'F') digit = c - 'A' + 10;
    if (digit < 0 || digit >= radix) break;
    number = number * radix + digit;
  }
  return number;
}

// The text form of the largest Doubles: rounded to 15 digits, it lies just
// past the range of a Double.
constexpr long double kLargestTextForm = 1.79769313486232e308L;

// A decimal text whose magnitude from_chars could not hold: beyond the range
// of a Double it reads as infinity, below it as 0. Up to the text form of the
// largest Double it reads as that Double, so that the text form reads back.
double OutOfRange(const NumberBuffer& digits) {
  std::string_view text(digits.begin(), digits.size());
  std::size_t e = text.find('e');
  long long magnitude = 0;
  std::string_view mantissa = text.substr(0, e);
  std::size_t firstSignificant = mantissa.find_first_not_of("0.");
  std::size_t point = mantissa.find('.');
  if (point == std::string_view::npos) point = mantissa.size();
  if (firstSignificant != std::string_view::npos) {
    magnitude = static_cast<long long>(point) - static_cast<long long>(firstSignificant);
  }
  if (e != std::string_view::npos) {
    std::string_view exponent = text.substr(e + 1);
    bool negative = !exponent.empty() && exponent[0] == '-';
    if (!exponent.empty() && (exponent[0] == '-' || exponent[0] == '+')) exponent.remove_prefix(1);
    long long value = exponent.size() > 12 ? 1'000'000'000'000LL : 0;
    if (value == 0) std::from_chars(exponent.data(), exponent.data() + exponent.size(), value);
    magnitude += negative ? -value : value;
  }
  if (magnitude <= 0) return 0.0;
  long double wide = HUGE_VALL;
  ReadDecimal(digits.begin(), digits.end(), wide);
  return wide <= kLargestTextForm ? std::numeric_limits<double>::max() : std::numeric_limits<double>::infinity();
}

}  // namespace

double ReadNumber(std::string_view text) {
  std::size_t i = 0;
  const std::size_t n = text.size();
  auto skipBlanks = [&] {
    while (i < n && IsReaderBlank(text[i])) ++i;
  };
  skipBlanks();
  bool negative = false;
  if (i < n && (text[i] == '+' || text[i] == '-')) {
    negative = text[i] == '-';
    ++i;
    skipBlanks();
  }
  if (i + 1 < n && text[i] == '&') {
    char prefix = text[i + 1];
    int radix = (prefix == 'H' || prefix == 'h') ? 16 : (prefix == 'O' || prefix == 'o') ? 8 : 0;
    if (radix == 0) return 0;
    double number = ReadRadix(text, i + 2, radix);
    return negative ? -number : number;
  }
  // Plain digits are the common case: read them without a buffer.
  long long whole = 0;
  std::size_t start = i;
  while (i < n && IsDigit(text[i]) && i - start < 15) whole = whole * 10 + (text[i++] - '0');
  if (i == n || (!IsDigit(text[i]) && text[i] != '.' && text[i] != 'e' && text[i] != 'E' &&
                 !IsReaderBlank(text[i]))) {
    double number = static_cast<double>(whole);
    return negative ? -number : number;
  }
  NumberBuffer digits;
  for (std::size_t k = start; k < i; ++k) digits.push(text[k]);
  bool anyDigit = i > start, point = false;
  for (; i < n; ++i) {
    char c = text[i];
    if (IsReaderBlank(c)) continue;
    if (IsDigit(c)) anyDigit = true;
    else if (c == '.' && !point) point = true;
    else break;
    digits.push(c);
  }
  if (!anyDigit) return 0;
  // An exponent counts only when a digit follows its letter and sign.
  if (i < n && (text[i] == 'e' || text[i] == 'E')) {
    std::size_t j = i + 1;
    auto skip = [&] {
      while (j < n && IsReaderBlank(text[j])) ++j;
    };
    skip();
    char sign = 0;
    if (j < n && (text[j] == '+' || text[j] == '-')) {
      sign = text[j++];
      skip();
    }
    if (j < n && IsDigit(text[j])) {
      digits.push('e');
      if (sign == '-') digits.push('-');
      for (; j < n; ++j) {
        if (IsReaderBlank(text[j])) continue;
        if (!IsDigit(text[j])) break;
        digits.push(text[j]);
      }
    }
  }
  double number = 0;
  if (!ReadDecimal(digits.begin(), digits.end(), number)) number = OutOfRange(digits);
  return negative ? -number : number;
}

namespace {

constexpr double kPowersOfTen[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,
                                   1e10, 1e11, 1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19};

// A Double in plain notation that is the Double nearest to a decimal of at
// most 15 significant digits, m / 10^k: both are exact, so one division,
// rounded as every division is, tells. Its 15-digit text form lies no
// farther from it than that decimal, and so reads back as the Double
// itself, without being written and read.
bool ReadsBackAsItself(double number) {
  const double magnitude = std::fabs(number);
  if (!(magnitude >= 1e-4 && magnitude < 1e15)) return false;
  std::size_t k = 0;
  while (k + 1 < std::size(kPowersOfTen) && magnitude * kPowersOfTen[k + 1] < 1e15) ++k;
  const double digits = static_cast<double>(static_cast<long long>(magnitude * kPowersOfTen[k] + 0.5));
  return digits / kPowersOfTen[k] == magnitude;
}

}  // namespace

double NumberOfTextForm(const Value& value) {
  switch (value.kind()) {
    case Value::Kind::Empty: return 0;
    case Value::Kind::Text: return ReadNumber(value.text());
    case Value::Kind::Long: return value.longValue();
    case Value::Kind::Integer: return value.integerValue();
    case Value::Kind::Double: break;
  }
  return NumberOfTextForm(value.doubleValue());
}

// A Double goes through its 15-digit text form, as the language reads it.
double NumberOfTextForm(double number) {
  if (IsPlainIntegral(number) || ReadsBackAsItself(number)) return number;
  std::string text;
  AppendDoubleTextForm(text, number);
  return ReadNumber(text);
}

namespace {

// Plain digits are the common case and read exactly without a buffer.
bool ReadPlainDigits(std::string_view text, double& number) {
  if (text.empty() || text.size() > 15) return false;
  long long whole = 0;
  for (char c : text) {
    if (!IsDigit(c)) return false;
    whole = whole * 10 + (c - '0');
  }
  number = static_cast<double>(whole);
  return true;
}

// A number as the locale writes it: blanks around it, a sign, digits with the
// decimal separator, an optional exponent. Anything else is a type mismatch.
double ReadStrict(std::string_view text) {
  // Most arguments are digits alone: no blanks to trim and no sign.
  double number = 0;
  if (ReadPlainDigits(text, number)) return number;
  std::size_t first = text.find_first_not_of(' ');
  std::size_t last = text.find_last_not_of(' ');
  if (first == std::string_view::npos) throw Error(ErrorKind::TypeMismatch);
  text = text.substr(first, last - first + 1);
  bool negative = false;
  if (text[0] == '+' || text[0] == '-') {
    negative = text[0] == '-';
    text.remove_prefix(1);
  }
  if (ReadPlainDigits(text, number)) return negative ? -number : number;
  NumberBuffer digits;
  std::size_t i = 0;
  bool anyDigit = false, point = false;
  for (; i < text.size(); ++i) {
    char c = text[i];
    if (IsDigit(c)) anyDigit = true;
    else if (c == locale::kDecimalSeparator && !point) point = true;
    else break;
    digits.push(c == locale::kDecimalSeparator ? '.' : c);
  }
  if (!anyDigit) throw Error(ErrorKind::TypeMismatch);
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    digits.push('e');
    ++i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) digits.push(text[i++]);
    if (i == text.size() || !IsDigit(text[i])) throw Error(ErrorKind::TypeMismatch);
    while (i < text.size() && IsDigit(text[i])) digits.push(text[i++]);
  }
  if (i != text.size()) throw Error(ErrorKind::TypeMismatch);
  if (!ReadDecimal(digits.begin(), digits.end(), number)) number = OutOfRange(digits);
  return negative ? -number : number;
}

}  // namespace

float ToSingle(std::string_view text) {
  double number = ReadStrict(text);
  // Halfway between the largest float and 2^128 is the first value that
  // rounds to infinity.
  constexpr double kFirstOverflow = 0x1.ffffffp+127;
  if (std::fabs(number) >= kFirstOverflow) throw Error(ErrorKind::Overflow);
  return static_cast<float>(number);
}

int32_t RoundToLong32(double number) {
  double rounded = std::nearbyint(number);  // the default rounding mode: half to even
  if (!(rounded >= -2147483648.0 && rounded <= 2147483647.0)) throw Error(ErrorKind::Overflow);
  return static_cast<int32_t>(rounded);
}

int32_t ToLong32(std::string_view text) { return RoundToLong32(ReadStrict(text)); }

}  // namespace corvane
