// Finding the runner's version stamp in the bytes of a file.
#include "startup/runner_stamp.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace corvane::testing {
namespace {

using namespace std::string_literals;

// The stamp names the runner's system and version; runners stamped before
// it named the system hold the version alone.
TEST(RunnerStamp, NamesTheSystemAndVersionOfTheFirstWholeStamp) {
  // Stands for a stamp without a system; its type lets RunnerStamp{none, "0.1"} fill the optional
  // system field.
  const std::optional<std::string> none;
  const struct {
    // The s suffix keeps the NULs inside each literal, where a plain C string would end at the
    // first one. Some literals are split so that an escape does not take in the next characters:
    // "\x7fE" would read E as a hex digit, and "\00" would be a single octal escape.
    std::string bytes;
    // Empty where no whole stamp is expected. The rows pin the limits: a system of 16 characters
    // passes and 17 fails, a version of 32 passes and 33 fails, and a version without its closing
    // NUL is no stamp.
    std::optional<RunnerStamp> stamp;
  } cases[] = {
      {"\x7f" "ELF\0\0CORVANE-RUNNER linux 0.1\0more"s, RunnerStamp{"linux", "0.1"}},
      {"MZ\0CORVANE-RUNNER windows 2.10.3-rc1+b~2\0"s, RunnerStamp{"windows", "2.10.3-rc1+b~2"}},
      {"CORVANE-RUNNER web 0.1\0"s, RunnerStamp{"web", "0.1"}},
      {"\x7f" "ELF\0\0CORVANE-RUNNER 0.1\0more"s, RunnerStamp{none, "0.1"}},
      {"CORVANE-RUNNER 2.10.3-rc1+b~2\0"s, RunnerStamp{none, "2.10.3-rc1+b~2"}},
      {"CORVANE-RUNNER \0 CORVANE-RUNNER 1.2\0"s, RunnerStamp{none, "1.2"}},
      {"CORVANE-RUNNER 1.2\0CORVANE-RUNNER linux 3.4\0"s, RunnerStamp{none, "1.2"}},
      {"CORVANE-RUNNER 1.2 beta\0CORVANE-RUNNER 3.4\0"s, RunnerStamp{none, "3.4"}},
      {"CORVANE-RUNNER Linux 1.2\0CORVANE-RUNNER linux 3.4\0"s, RunnerStamp{"linux", "3.4"}},
      {"CORVANE-RUNNER linux \0CORVANE-RUNNER linux 1.2 3\0CORVANE-RUNNER  1.2\0"s, std::nullopt},
      {"CORVANE-RUNNER " + std::string(16, 'x') + " 1\0"s, RunnerStamp{std::string(16, 'x'), "1"}},
      {"CORVANE-RUNNER " + std::string(17, 'x') + " 1\0"s, std::nullopt},
      {"CORVANE-RUNNER linux " + std::string(32, '1') + "\0"s, RunnerStamp{"linux", std::string(32, '1')}},
      {"CORVANE-RUNNER linux " + std::string(33, '1') + "\0"s, std::nullopt},
      {"no stamp\0at all"s, std::nullopt},
      {""s, std::nullopt},
      {"CORVANE-RUNNER \0"s, std::nullopt},
      {"CORVANE-RUNNER 0.1"s, std::nullopt},
      {"CORVANE-RUNNER linux 0.1"s, std::nullopt},
      {"corvane-runner 0.1\0"s, std::nullopt},
      {"CORVANE-RUNNER\0" "0.1\0"s, std::nullopt},
      {"CORVANE-RUNNER " + std::string(33, '1') + "\0"s, std::nullopt},
      {"CORVANE-RUNNER " + std::string(32, '1') + "\0"s, RunnerStamp{none, std::string(32, '1')}},
      {"C\0O\0R\0V\0A\0N\0E\0-\0R\0U\0N\0N\0E\0R\0 \0" "0\0.\0" "1\0\0\0"s, std::nullopt},
  };
  // A malformed stamp does not end the search: "1.2 beta" is passed over and the 3.4 after it is
  // found.
  for (const auto& c : cases) {
    const auto found = FindRunnerStamp(c.bytes);
    // Must be an assertion that stops the test, since c.stamp is dereferenced below and may be
    // empty.
    ASSERT_EQ(found.has_value(), c.stamp.has_value()) << c.bytes;
    if (!found) continue;
    EXPECT_EQ(found->system, c.stamp->system) << c.bytes;
    EXPECT_EQ(found->version, c.stamp->version) << c.bytes;
  }
}

}  // namespace
}  // namespace corvane::testing
