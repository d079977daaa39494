// Finding the runner's version stamp in the bytes of a file.
#include "startup/runner_stamp.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace corvane::testing {
namespace {

using namespace std::string_literals;

TEST(RunnerStamp, NamesTheVersionOfTheFirstWholeStamp) {
  const std::pair<std::string, std::optional<std::string>> cases[] = {
      {"\x7f" "ELF\0\0CORVANE-RUNNER 0.1\0more"s, "0.1"},
      {"CORVANE-RUNNER 2.10.3-rc1+b~2\0"s, "2.10.3-rc1+b~2"},
      {"CORVANE-RUNNER \0 CORVANE-RUNNER 1.2\0"s, "1.2"},
      {"CORVANE-RUNNER 1.2\0CORVANE-RUNNER 3.4\0"s, "1.2"},
      {"CORVANE-RUNNER 1.2 beta\0CORVANE-RUNNER 3.4\0"s, "3.4"},
      {"no stamp\0at all"s, std::nullopt},
      {""s, std::nullopt},
      {"CORVANE-RUNNER \0"s, std::nullopt},
      {"CORVANE-RUNNER 0.1"s, std::nullopt},
      {"corvane-runner 0.1\0"s, std::nullopt},
      {"CORVANE-RUNNER\0" "0.1\0"s, std::nullopt},
      {"CORVANE-RUNNER " + std::string(33, '1') + "\0"s, std::nullopt},
      {"CORVANE-RUNNER " + std::string(32, '1') + "\0"s, std::string(32, '1')},
      {"C\0O\0R\0V\0A\0N\0E\0-\0R\0U\0N\0N\0E\0R\0 \0" "0\0.\0" "1\0\0\0"s, std::nullopt},
  };
  for (const auto& [bytes, version] : cases) EXPECT_EQ(RunnerVersion(bytes), version) << bytes;
}

}  // namespace
}  // namespace corvane::testing
