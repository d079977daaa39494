// The engine's value, its text form, the lenient number reader and the strict
// conversions that commands apply to their arguments.
#pragma once

#include <cmath>
#include <cstdint>
#include <cstring>
#include <new>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

namespace corvane {

// An integral Double below 1E+15: its text form writes it as it is, so it
// reads back as itself. The cast is exact in that range.
inline bool IsPlainIntegral(double number) {
  return std::fabs(number) < 1e15 && number == static_cast<double>(static_cast<long long>(number));
}

// A tagged union rather than a std::variant: values are copied and moved at
// every step of a line, and for the number kinds that is then a test of the
// tag and a copy of eight bytes instead of an indirect jump.
class Value {
 public:
  enum class Kind : unsigned char { Empty, Text, Double, Long, Integer };

  Value() noexcept : number_{} {}
  Value(const Value& other) : kind_(other.kind_), numberRead_(other.numberRead_), readNumber_(other.readNumber_) {
    if (kind_ == Kind::Text) new (&text_) std::string(other.text_);
    else number_ = other.number_;
  }
  Value(Value&& other) noexcept
      : kind_(other.kind_), numberRead_(other.numberRead_), readNumber_(other.readNumber_) {
    if (kind_ == Kind::Text) new (&text_) std::string(std::move(other.text_));
    else number_ = other.number_;
  }
  Value& operator=(const Value& other) {
    if (other.kind_ == Kind::Text) AssignText(other.text_);
    else SetNumber(other.kind_, other.number_);
    numberRead_ = other.numberRead_;
    readNumber_ = other.readNumber_;
    return *this;
  }
  Value& operator=(Value&& other) noexcept {
    if (other.kind_ == Kind::Text) AssignText(std::move(other.text_));
    else SetNumber(other.kind_, other.number_);
    numberRead_ = other.numberRead_;
    readNumber_ = other.readNumber_;
    return *this;
  }
  ~Value() {
    if (kind_ == Kind::Text) text_.~basic_string();
  }

  static Value Text(std::string text) {
    Value value;
    value.AssignText(std::move(text));
    return value;
  }
  // A plain integral Double is its own number; any other is read from its
  // text form when it is first needed.
  static Value Double(double number) {
    Value value(Kind::Double, {.real = number});
    if (IsPlainIntegral(number)) {
      value.numberRead_ = true;
      value.readNumber_ = number;
    }
    return value;
  }
  static Value Long(int32_t number) { return Value(Kind::Long, {.whole = number}); }
  static Value Integer(int16_t number) { return Value(Kind::Integer, {.small = number}); }

  Kind kind() const { return kind_; }
  // Each accessor is valid only for its own kind.
  const std::string& text() const { return text_; }
  double doubleValue() const { return number_.real; }
  int32_t longValue() const { return number_.whole; }
  int16_t integerValue() const { return number_.small; }
  // The text form, taking the text out of a Text value instead of copying it.
  std::string TakeTextForm();
  // Makes this the Double `number` where it stands.
  [[gnu::always_inline]] void SetDouble(double number) {
    SetNumber(Kind::Double, {.real = number});
    numberRead_ = IsPlainIntegral(number);
    readNumber_ = number;
  }
  // Makes this the Text `text`, using the room of the text it holds, with
  // `number`, what the number reader reads from it; `text` must not be a
  // view into this value.
  [[gnu::always_inline]] void SetText(std::string_view text, double number) {
    if (kind_ != Kind::Text) {
      AssignText(text);
    } else {
      if (text.size() != text_.size()) text_.resize(text.size());
      // Most literals are a few characters: a loop is cheaper than a call.
      if (text.size() > 16) std::memcpy(text_.data(), text.data(), text.size());
      else for (std::size_t i = 0; i < text.size(); ++i) text_[i] = text[i];
    }
    numberRead_ = true;
    readNumber_ = number;
  }
  // Makes this a Text and gives its text to write, with the room of the
  // text it held.
  std::string& TextRoom() {
    if (kind_ != Kind::Text) {
      new (&text_) std::string();
      kind_ = Kind::Text;
    }
    numberRead_ = false;
    return text_;
  }
  // Text only: appends to the text where it stands.
  void AppendText(std::string_view more) {
    text_.append(more);
    numberRead_ = false;
  }

  // The number that the number reader reads from the text form. A value
  // keeps it once read, so that no text is read twice.
  [[gnu::always_inline]] double number() const {
    if (numberRead_) return readNumber_;
    return KeepNumber();
  }
  // The numbers of two values, the same way; neither is held while the
  // other is read, so that the common case keeps both in registers.
  [[gnu::always_inline]] static std::pair<double, double> NumbersOf(const Value& a, const Value& b) {
    if (!a.numberRead_ || !b.numberRead_) [[unlikely]] KeepNumbers(a, b);
    return {a.readNumber_, b.readNumber_};
  }

  friend bool operator==(const Value& a, const Value& b);

 private:
  union Number {
    double real;
    int32_t whole;
    int16_t small;
  };

  Value(Kind kind, Number number) noexcept : kind_(kind), number_(number) {}

  void SetNumber(Kind kind, Number number) noexcept {
    if (kind_ == Kind::Text) text_.~basic_string();
    kind_ = kind;
    number_ = number;
  }
  double KeepNumber() const;
  [[gnu::noinline]] static void KeepNumbers(const Value& a, const Value& b);

  // A copy is made before the number is overwritten, so that a failed
  // allocation leaves the value as it was.
  template <typename T>
  Value& AssignText(T&& text) {
    numberRead_ = false;
    if (kind_ == Kind::Text) {
      text_ = std::forward<T>(text);
      return *this;
    }
    if constexpr (std::is_rvalue_reference_v<T&&>) {
      new (&text_) std::string(std::move(text));
    } else {
      std::string copy(text);
      new (&text_) std::string(std::move(copy));
    }
    kind_ = Kind::Text;
    return *this;
  }

  Kind kind_ = Kind::Empty;
  mutable bool numberRead_ = false;  // readNumber_ holds number()
  mutable double readNumber_ = 0;
  union {
    Number number_;  // every kind but Text; zero for Empty
    std::string text_;
  };
};

// The text form: 15 significant digits for a Double, plain notation for an
// exponent from -4 to 14 and exponent notation ("1E+15") otherwise.
std::string TextForm(const Value& value);
void AppendTextForm(std::string& out, const Value& value);
void AppendDoubleTextForm(std::string& out, double number);

// The lenient number reader of arithmetic and ordered comparisons: it reads
// what it can from the left and gives 0 when it reads no digit.
double ReadNumber(std::string_view text);
// The number that arithmetic reads from a value: the reader on its text form.
double NumberOfTextForm(const Value& value);
// The same for a Double.
double NumberOfTextForm(double number);
// The same, read once and then kept with the value.
[[gnu::always_inline]] inline double NumberOf(const Value& value) { return value.number(); }

// Strict conversions for command arguments: type mismatch for a text that is
// no number, overflow beyond the target's range.
float ToSingle(std::string_view text);
int32_t ToLong32(std::string_view text);
// Half to even, overflow outside the signed 32-bit range.
int32_t RoundToLong32(double number);

}  // namespace corvane
