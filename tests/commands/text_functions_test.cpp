/*
 * Checks the commands that work on text alone, by running lists of cases through their entries in
 * the command table. Each case goes through CallEntry, which returns either the result or the kind
 * of error raised, and the two Expect helpers compare that with the case. Many error cases carry
 * two faults at once, so that the error reported shows which step of the command runs first.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/commands/call_entry.h"

namespace corvane::testing {
namespace {

using Args = std::vector<std::string>;

struct ResultCase {
  const char* name;
  Args args;
  Value result;
};

struct ErrorCase {
  const char* name;
  Args args;
  ErrorKind error;
};

void ExpectResults(const std::vector<ResultCase>& cases) {
  for (const auto& c : cases) {
    // A fresh recorder for each case keeps one case's log out of the next.
    RecordingPlatform recorder;
    Outcome outcome = CallEntry(recorder, c.name, c.args);
    SCOPED_TRACE(::testing::PrintToString(c.args));
    EXPECT_EQ(outcome.error, std::nullopt) << c.name;
    EXPECT_EQ(outcome.result, c.result) << c.name;
    // An empty log shows that the function asked nothing of the platform.
    EXPECT_EQ(recorder.log, Log{}) << c.name;
  }
}

void ExpectErrors(const std::vector<ErrorCase>& cases) {
  for (const auto& c : cases) {
    RecordingPlatform recorder;
    SCOPED_TRACE(::testing::PrintToString(c.args));
    EXPECT_EQ(CallEntry(recorder, c.name, c.args).error, c.error) << c.name;
  }
}

// Takes a C string, so the text would end at the first NUL; expected values that hold a NUL go
// through Bytes, whose string carries its own length.
Value Text(const char* text) { return Value::Text(text); }
Value Bytes(std::string bytes) { return Value::Text(std::move(bytes)); }

// Start counts from 1, and a start past the end gives empty text, not an error. Fractions round
// half to even, so "2.5" and "1.5" both become 2 and give "bc". The cases with 2147483647 use the
// largest 32-bit number, where adding start and length in 32 bits would overflow.
TEST(Mid, TakesAtMostLengthCharactersFromStart) {
  ExpectResults({
      {"mid", {"abcdef", "2", "3"}, Text("bcd")},
      {"mid", {"abc", "2", "10"}, Text("bc")},
      {"mid", {"abc", "3", "1"}, Text("c")},
      {"mid", {"abc", "4", "1"}, Text("")},
      {"mid", {"abc", "5", "1"}, Text("")},
      {"mid", {"abc", "1", "0"}, Text("")},
      {"mid", {"abc", "1", "2147483647"}, Text("abc")},
      {"mid", {"abc", "2147483647", "1"}, Text("")},
      {"mid", {"", "1", "1"}, Text("")},
      {"mid", {"abcdef", "2.5", "1.5"}, Text("bc")},
      {"mid", {"abcdef", " 3 ", "1"}, Text("c")},
      {"mid", {std::string("a\0bc", 4), "2", "2"}, Bytes(std::string("\0b", 2))},
      {"mid", {"abc", "2", "1", "ignored"}, Text("b")},
  });
}

// A missing length is reported even when the start is "x", so the length is read before the start
// is converted. The start's conversion error then wins over the length's: "3000000000" with "x"
// gives Overflow, and "x" with "3000000000" gives TypeMismatch. The ranges are checked after both
// conversions.
TEST(Mid, ReadsLengthThenConvertsStartThenReadsTextThenConvertsLength) {
  ExpectErrors({
      {"mid", {"abc", "0", "1"}, ErrorKind::InvalidArgument},
      {"mid", {"abc", "1", "-1"}, ErrorKind::InvalidArgument},
      {"mid", {"abc", "2"}, ErrorKind::IndexOutOfRange},
      {"mid", {"abc", "x"}, ErrorKind::IndexOutOfRange},
      {"mid", {"abc", "2x", "1"}, ErrorKind::TypeMismatch},
      {"mid", {"abc", "", "1"}, ErrorKind::TypeMismatch},
      {"mid", {"abc", "1", ""}, ErrorKind::TypeMismatch},
      {"mid", {"abc", "3000000000", "1"}, ErrorKind::Overflow},
      {"mid", {"abc", "1", "3000000000"}, ErrorKind::Overflow},
      {"mid", {"abc", "x", "3000000000"}, ErrorKind::TypeMismatch},
      {"mid", {"abc", "3000000000", "x"}, ErrorKind::Overflow},
      // The length's conversion comes before the check of the start.
      {"mid", {"abc", "0", "x"}, ErrorKind::TypeMismatch},
      {"mid", {"abc", "0", "3000000000"}, ErrorKind::Overflow},
  });
}

// The position is counted from 1 in the whole text, not from start: searching "banana" for "an"
// from 3 gives 4. Empty search text is found at start itself as far as one past the last
// character, so in "abc" a start of 4 gives 4 and 5 gives 0. Empty text gives 0 even when the
// search text is empty too.
TEST(InStr, FindsTheFirstOccurrenceAtOrAfterStart) {
  ExpectResults({
      {"instr", {"1", "banana", "an"}, Value::Long(2)},
      {"instr", {"3", "banana", "an"}, Value::Long(4)},
      {"instr", {"5", "banana", "an"}, Value::Long(0)},
      {"instr", {"1", "banana", "AN"}, Value::Long(0)},
      {"instr", {"7", "banana", "a"}, Value::Long(0)},
      {"instr", {"6", "banana", "a"}, Value::Long(6)},
      {"instr", {"1", "banana", "banana!"}, Value::Long(0)},
      {"instr", {"2", "abc", ""}, Value::Long(2)},
      {"instr", {"4", "abc", ""}, Value::Long(4)},
      {"instr", {"5", "abc", ""}, Value::Long(0)},
      {"instr", {"1", "", ""}, Value::Long(0)},
      {"instr", {"1", "", "a"}, Value::Long(0)},
      {"instr", {"2147483647", "abc", "a"}, Value::Long(0)},
      {"instr", {"1", std::string("a\0b", 3), std::string("\0b", 2)}, Value::Long(2)},
  });
}

// A lone "x" fails its conversion before the missing elements are noticed, while "0" with the
// search text missing reports the missing element. The range check also precedes the shortcut for
// empty text, so "0" with "" is an error and not 0.
TEST(InStr, ConvertsStartAtOnceAndChecksItAfterAllReads) {
  ExpectErrors({
      {"instr", {"0", "abc", "a"}, ErrorKind::InvalidArgument},
      {"instr", {"-1", "abc", "a"}, ErrorKind::InvalidArgument},
      {"instr", {"0", "", "a"}, ErrorKind::InvalidArgument},
      {"instr", {"x"}, ErrorKind::TypeMismatch},
      {"instr", {"1", "abc"}, ErrorKind::IndexOutOfRange},
      {"instr", {"0", "abc"}, ErrorKind::IndexOutOfRange},
      {"instr", {}, ErrorKind::IndexOutOfRange},
  });
}

TEST(Len, CountsTheCharactersOfTheText) {
  ExpectResults({
      {"len", {""}, Value::Long(0)},
      {"len", {"345"}, Value::Long(3)},
      {"len", {std::string("a\0b", 3)}, Value::Long(3)},
      {"len", {"abc", "x"}, Value::Long(3)},
  });
  ExpectErrors({{"len", {}, ErrorKind::IndexOutOfRange}});
}

// Codes round half to even before use: "64.5" gives 64, which is "@", and "65.5" gives 66, which
// is "B". A number outside 0 to 255 is an invalid argument, but one too large for 32 bits already
// fails as Overflow in the conversion.
TEST(Chr, GivesTheCharacterOfACodeFrom0To255) {
  ExpectResults({
      {"chr", {"65"}, Text("A")},
      {"chr", {"0"}, Bytes(std::string(1, '\0'))},
      {"chr", {"13"}, Text("\r")},
      {"chr", {"233"}, Text("\xE9")},
      {"chr", {"255"}, Text("\xFF")},
      {"chr", {"64.5"}, Text("@")},
      {"chr", {"65.5"}, Text("B")},
  });
  ExpectErrors({
      {"chr", {"256"}, ErrorKind::InvalidArgument},
      {"chr", {"-1"}, ErrorKind::InvalidArgument},
      {"chr", {""}, ErrorKind::TypeMismatch},
      {"chr", {"65x"}, ErrorKind::TypeMismatch},
      {"chr", {"3000000000"}, ErrorKind::Overflow},
      {"chr", {}, ErrorKind::IndexOutOfRange},
  });
}

// Bytes from 0x80 up must not turn negative: read as a signed char, 0x80 would give -128 and not
// 128. The result is of kind Integer, whereas len and instr give Long.
TEST(Asc, GivesTheCodeOfTheFirstCharacterAsAnUnsignedByte) {
  ExpectResults({
      {"asc", {"ABC"}, Value::Integer(65)},
      {"asc", {std::string("\0a", 2)}, Value::Integer(0)},
      {"asc", {"\x80"}, Value::Integer(128)},
      {"asc", {"\xFF"}, Value::Integer(255)},
  });
  ExpectErrors({
      {"asc", {""}, ErrorKind::InvalidArgument},
      {"asc", {}, ErrorKind::IndexOutOfRange},
  });
}

// The distance between partners varies: 0x20 from "A" to "a", 0x10 from 0x8A to 0x9A and 0x60 from
// 0x9F to 0xFF, so no single offset serves all letters. The characters "@", "[", "`" and "{"
// border the plain letter ranges and would show a range that is one too wide.
TEST(CaseChange, ChangesEveryLetterWithAPartnerOneForOne) {
  ExpectResults({
      {"lcase", {"AbC-1"}, Text("abc-1")},
      {"ucase", {"aBc"}, Text("ABC")},
      {"lcase", {""}, Text("")},
      {"lcase", {"\xC0\xC9\xDE"}, Text("\xE0\xE9\xFE")},
      {"ucase", {"\xE0\xE9\xFE"}, Text("\xC0\xC9\xDE")},
      {"lcase", {"\x8A\x8C\x8E\x9F"}, Text("\x9A\x9C\x9E\xFF")},
      {"ucase", {"\x9A\x9C\x9E\xFF"}, Text("\x8A\x8C\x8E\x9F")},
      // Sharp s has no capital, and the multiplication and division signs
      // sit among the letters but are none.
      {"lcase", {"\xDF\xD7\xF7"}, Text("\xDF\xD7\xF7")},
      {"ucase", {"\xDF\xD7\xF7"}, Text("\xDF\xD7\xF7")},
      {"ucase", {std::string("a\0@[`{", 6)}, Bytes(std::string("A\0@[`{", 6))},
      {"lcase", {std::string("A\0@[`{", 6)}, Bytes(std::string("a\0@[`{", 6))},
  });
  ExpectErrors({
      {"lcase", {}, ErrorKind::IndexOutOfRange},
      {"ucase", {}, ErrorKind::IndexOutOfRange},
  });
}

// A NUL inside the text is moved like any other character and does not end it.
TEST(Reverse, PutsTheLastCharacterFirst) {
  ExpectResults({
      {"reverse", {"abc"}, Text("cba")},
      {"reverse", {""}, Text("")},
      {"reverse", {std::string("a\0b", 3)}, Bytes(std::string("b\0a", 3))},
  });
  ExpectErrors({{"reverse", {}, ErrorKind::IndexOutOfRange}});
}

}  // namespace
}  // namespace corvane::testing
