// The engine's value, its text form, the lenient number reader and the strict
// conversions that commands apply to their arguments.
#pragma once

#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>

namespace corvane {

class Value {
 public:
  enum class Kind { Empty, Text, Double, Long, Integer };

  Value() = default;
  static Value Text(std::string text) { return Value(std::in_place_index<1>, std::move(text)); }
  static Value Double(double number) { return Value(std::in_place_index<2>, number); }
  static Value Long(int32_t number) { return Value(std::in_place_index<3>, number); }
  static Value Integer(int16_t number) { return Value(std::in_place_index<4>, number); }

  Kind kind() const { return static_cast<Kind>(storage_.index()); }
  // Each accessor is valid only for its own kind.
  const std::string& text() const { return std::get<1>(storage_); }
  double doubleValue() const { return std::get<2>(storage_); }
  int32_t longValue() const { return std::get<3>(storage_); }
  int16_t integerValue() const { return std::get<4>(storage_); }
  // The text form, taking the text out of a Text value instead of copying it.
  std::string TakeTextForm();

  friend bool operator==(const Value&, const Value&) = default;

 private:
  using Storage = std::variant<std::monostate, std::string, double, int32_t, int16_t>;
  // Built in place: a variant made first and then moved would cost a visit.
  template <std::size_t kIndex, typename T>
  Value(std::in_place_index_t<kIndex> index, T&& content) : storage_(index, std::forward<T>(content)) {}
  Storage storage_;
};

// The text form: 15 significant digits for a Double, plain notation for an
// exponent from -4 to 14 and exponent notation ("1E+15") otherwise.
std::string TextForm(const Value& value);
void AppendTextForm(std::string& out, const Value& value);
void AppendDoubleTextForm(std::string& out, double number);

// The lenient number reader of arithmetic and ordered comparisons: it reads
// what it can from the left and gives 0 when it reads no digit.
double ReadNumber(std::string_view text);
// An integral Double below 1E+15: its text form writes it as it is, so it
// reads back as itself. The cast is exact in that range.
inline bool IsPlainIntegral(double number) {
  return std::fabs(number) < 1e15 && number == static_cast<double>(static_cast<long long>(number));
}

// The number that arithmetic reads from a value: the reader on its text form.
double NumberOfTextForm(const Value& value);
// The same, with the common plain integral Double read without a call.
inline double NumberOf(const Value& value) {
  if (value.kind() == Value::Kind::Double && IsPlainIntegral(value.doubleValue())) return value.doubleValue();
  return NumberOfTextForm(value);
}

// Strict conversions for command arguments: type mismatch for a text that is
// no number, overflow beyond the target's range.
float ToSingle(std::string_view text);
int32_t ToLong32(std::string_view text);
// Half to even, overflow outside the signed 32-bit range.
int32_t RoundToLong32(double number);

}  // namespace corvane
