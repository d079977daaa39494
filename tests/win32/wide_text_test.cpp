// The one conversion between the script's Windows-1252 text and the wide
// characters of Windows.
#include "win32/wide_text.h"

#include <gtest/gtest.h>

namespace corvane::win32 {
namespace {

TEST(WideText, EveryByteComesBackAsItself) {
  std::string bytes;
  for (int byte = 0; byte < 256; ++byte) bytes.push_back(static_cast<char>(byte));
  EXPECT_EQ(Narrow(Wide(bytes)), bytes);
}

struct Case {
  std::wstring wide;
  std::string bytes;
};

TEST(WideText, CodePageCharactersAndWhatItLacks) {
  const Case cases[] = {
      {L"Caf\u00e9 \u20ac5",
       "Caf\xe9 \x80"
       "5"},                                         // e acute and the euro sign
      {L"\u201cquoted\u201d", "\x93quoted\x94"},     // curly quotes
      {L"\u0416", "?"},                              // a Cyrillic letter
      {L"a\U0001F600b", "a?b"},                      // one character outside the basic plane
      {std::wstring(L"x") + wchar_t(0xD800), "x?"},  // a lone surrogate
  };
  for (const auto& c : cases) EXPECT_EQ(Narrow(c.wide), c.bytes);
  EXPECT_EQ(Wide("Caf\xe9 \x80"), L"Caf\u00e9 \u20ac");
}

}  // namespace
}  // namespace corvane::win32
