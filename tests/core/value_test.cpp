/*
 * Checks how a Value becomes text, how text becomes a number again, and how numbers and letters
 * convert at the edges. TextForm writes, ReadNumber reads leniently from the left, and
 * NumberOfTextForm has to agree with doing both in turn. ToSingle and ToLong32 are the strict side
 * and report bad text by throwing an Error. The tests share no state and can run in any order.
 */
#include "core/value.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "core/error.h"
#include "core/locale.h"

namespace corvane {
namespace {

struct TextFormCase {
  Value value;
  const char* text;
};

TEST(TextForm, WritesFifteenSignificantDigitsInPlainOrExponentNotation) {
  // Fifteen digits count from the first non-zero one, and rounding comes before the choice of
  // notation: 999999999999999.5 rounds up to sixteen digits and so reads 1E+15. Negative zero
  // loses its sign.
  const TextFormCase cases[] = {
      {Value(), ""},
      {Value::Integer(7), "7"},
      {Value::Long(-12), "-12"},
      {Value::Double(3), "3"},
      {Value::Double(-0.5), "-0.5"},
      {Value::Double(1.0 / 3), "0.333333333333333"},
      {Value::Double(2.0 / 3), "0.666666666666667"},
      {Value::Double(0.1 + 0.2), "0.3"},
      {Value::Double(123456789012345), "123456789012345"},
      {Value::Double(1e15), "1E+15"},
      {Value::Double(1234567890123456), "1.23456789012346E+15"},
      {Value::Double(0.0001), "0.0001"},
      {Value::Double(0.000015), "1.5E-05"},
      {Value::Double(-0.0), "0"},
      {Value::Double(999999999999999.5), "1E+15"},
      {Value::Double(1e100), "1E+100"},
      {Value::Double(-2.5e-300), "-2.5E-300"},
      {Value::Double(12.5), "12.5"},
      {Value::Double(100000000000000.25), "100000000000000"},
      {Value::Double(0.00012345678901234567), "0.000123456789012346"},
  };
  for (const auto& c : cases) EXPECT_EQ(TextForm(c.value), c.text) << c.text;
}

TEST(TextForm, KeepsNulCharactersOfText) {
  // The explicit length matters: built from the bare literal, the string would end at the NUL as
  // "a".
  std::string text("a\0b", 3);
  EXPECT_EQ(TextForm(Value::Text(text)), text);
}

// Fifteen digits round DBL_MAX up to 1.79769313486232E+308, which lies above it, so the reader
// must give DBL_MAX there instead of infinity. Texts are compared because the neighbouring double
// shares those digits.
TEST(TextForm, OfTheLargestDoublesReadsBackAsItself) {
  for (double number : {DBL_MAX, -DBL_MAX, std::nextafter(DBL_MAX, 0.0)}) {
    const std::string text = TextForm(Value::Double(number));
    EXPECT_EQ(TextForm(Value::Double(ReadNumber(text))), text) << text;
  }
}

// Arithmetic reads a Double as its text form reads back, which is often
// the Double itself (1.5, 0.1) but not always (1/3 becomes 0.333333333333333).
TEST(TextForm, NumberOfADoubleIsWhatItsTextFormReadsBackAs) {
  std::vector<double> numbers = {1.5, 0.1, -0.25, 1.0 / 3, 2.0 / 3, 1e-4, 9.99e-5, 0.30000000000000004,
                                 999999999999999.9, 123456789012345.6, 1e15 - 0.5, 4503599627370495.5};
  for (int i = 1; i < 400; ++i) {
    for (int j = 1; j < 60; ++j) numbers.push_back(static_cast<double>(i) / j);
    numbers.push_back(i * 0.01);
    numbers.push_back(std::ldexp(static_cast<double>(i), -12));
  }
  // A fixed non-zero seed gives the same numbers on each run; zero would stay zero through the
  // shifts and xors.
  uint64_t bits = 0x9E3779B97F4A7C15u;
  for (int i = 0; i < 20000; ++i) {
    bits ^= bits << 13;
    bits ^= bits >> 7;
    bits ^= bits << 17;
    // The top 53 bits fit a double exactly and scale to a fraction below 1; the powers run from -6
    // to 17, so both switches to exponent notation are crossed.
    numbers.push_back(std::ldexp(static_cast<double>(bits >> 11), -53) * std::pow(10.0, i % 24 - 6));
  }
  std::vector<std::string> differing;
  for (double number : numbers) {
    for (double signed_ : {number, -number}) {
      const Value value = Value::Double(signed_);
      if (NumberOfTextForm(value) != ReadNumber(TextForm(value))) differing.push_back(TextForm(value));
    }
  }
  // Keeps a failure message short. Without the minimum, resize would pad an empty list with five
  // empty strings and fail the test.
  differing.resize(std::min<std::size_t>(differing.size(), 5));
  EXPECT_EQ(differing, std::vector<std::string>{});
}

TEST(NumberReader, ReadsWhatItCanFromTheLeft) {
  // Blanks inside a number are skipped, an exponent without digits is dropped, and a carriage
  // return stops the reading at 0.
  const std::pair<std::string, double> cases[] = {
      {"12 34abc", 1234},  {"-1.5e2x", -150},   {"1.5.6", 1.5},    {"1,5", 1},
      {"&H1F", 31},        {"&h1f", 31},        {"&O17", 15},      {"&o8", 0},
      {"abc", 0},          {"", 0},             {"-", 0},          {" \t\n 42", 42},
      {"+ 5", 5},          {"1e", 1},           {"1e+", 1},        {"2E3", 2000},
      {".5", 0.5},         {"5.", 5},           {"\r5", 0},        {"1234567890123456789", 1234567890123456789.0},
      {"1e400", INFINITY}, {"1e-400", 0},       {"-&H10", -16},    {"0.1", 0.1},
      {"1.79769313486232E+308", DBL_MAX},       {"-1.79769313486232e308", -DBL_MAX},
      {"1.79769313486233E+308", INFINITY},
  };
  for (const auto& [text, number] : cases) EXPECT_EQ(ReadNumber(text), number) << text;
}

TEST(StrictConversion, AcceptsOnlyNumbersAsTheLocaleWritesThem) {
  EXPECT_EQ(ToSingle("12"), 12.0f);
  EXPECT_EQ(ToSingle("2.5"), 2.5f);
  EXPECT_EQ(ToSingle("  -1e3 "), -1000.0f);
  EXPECT_EQ(ToLong32("2.5"), 2);
  EXPECT_EQ(ToLong32("3.5"), 4);
  EXPECT_EQ(ToLong32("-2.5"), -2);
  EXPECT_EQ(ToLong32("2147483647"), 2147483647);
  EXPECT_EQ(ToLong32("-2147483648"), INT32_MIN);
  // ReadNumber takes a value from several of these, such as 31 from "&H1F" or 1 from "1e"; here
  // leftovers are a mismatch.
  for (const char* text : {"abc", "", " ", "12abc", "1,5", "&H10", "1e", "--1", "."}) {
    try {
      ToLong32(text);
      ADD_FAILURE() << "no error for '" << text << "'";
    } catch (const Error& error) {
      EXPECT_EQ(error.kind(), ErrorKind::TypeMismatch) << text;
    }
  }
  // Range is judged after rounding: 2147483647.5 goes to the even 2147483648, one too many.
  for (const char* text : {"3000000000", "2147483647.5", "-2147483649"}) {
    try {
      ToLong32(text);
      ADD_FAILURE() << "no error for '" << text << "'";
    } catch (const Error& error) {
      EXPECT_EQ(error.kind(), ErrorKind::Overflow) << text;
    }
  }
  EXPECT_THROW(ToSingle("1e39"), Error);
  EXPECT_EQ(ToSingle("3.4028234e38"), 3.4028234e38f);
}

TEST(Rounding, GoesHalfToEven) {
  EXPECT_EQ(RoundToLong32(0.5), 0);
  EXPECT_EQ(RoundToLong32(1.5), 2);
  EXPECT_EQ(RoundToLong32(-1.5), -2);
  EXPECT_EQ(RoundToLong32(2.4999), 2);
  EXPECT_THROW(RoundToLong32(1e10), Error);
}

TEST(CodePage, MapsWindows1252AndItsLetterPairs) {
  EXPECT_EQ(locale::CodePointOf(0x80), U'\u20AC');
  EXPECT_EQ(locale::CodePointOf(0x81), 0x81u);
  EXPECT_EQ(locale::CodePointOf(0xE9), 0xE9u);
  EXPECT_EQ(locale::ByteOf(U'\u20AC'), 0x80);
  EXPECT_EQ(locale::ByteOf(U'\u2713'), std::nullopt);
  // Undefined bytes such as 0x81 map to the code point of the same number, which lets all 256
  // bytes survive the round trip.
  for (int byte = 0; byte < 256; ++byte) {
    EXPECT_EQ(locale::ByteOf(locale::CodePointOf(static_cast<unsigned char>(byte))), byte);
  }
  EXPECT_EQ(locale::ToLower('\xC9'), '\xE9');
  EXPECT_EQ(locale::ToUpper('\x9A'), '\x8A');
  EXPECT_EQ(locale::ToUpper('\xFF'), '\x9F');
  // No single-byte capital exists for 0xDF, and 0xD7 and 0xF7 are signs lying among the letters,
  // so a plain 0x20 shift would corrupt them.
  EXPECT_EQ(locale::ToUpper('\xDF'), '\xDF');
  EXPECT_EQ(locale::ToLower('\xD7'), '\xD7');
  EXPECT_EQ(locale::ToUpper('\xF7'), '\xF7');
}

}  // namespace
}  // namespace corvane
