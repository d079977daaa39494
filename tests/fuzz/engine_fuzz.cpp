// Runs arbitrary bytes as a program's script window on a platform that shows
// nothing. A run may end in a run-time error; it must never crash, touch
// memory it does not own or hang, and each LineChange must name a line of
// the script as it stands. A run that ends within its budget runs once more
// without a listener, where the line loop lands at once instead of going
// line by line, and must leave the same variables and end the same way.
#include <sanitizer/allocator_interface.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "commands/command_table.h"
#include "core/error.h"
#include "engine/cvns.h"
#include "startup/mod_main.h"
#include "tests/support/silent_platform.h"

namespace {

// A script may loop for ever by the language's rules, and its texts may grow
// without bound or be copied over and over. The run is ended once it has
// raised so many lines, holds so much more memory than at its start, or has
// allocated so much in all; the allocator of the sanitizers counts both.
constexpr int kMaxLines = 5000;
constexpr std::size_t kMaxHeldBytes = std::size_t{1} << 20;
constexpr std::size_t kMaxAllocatedBytes = std::size_t{256} << 20;
constexpr int16_t kPastTheEnd = INT16_MAX;

std::size_t allocatedBytes = 0;

void CountAllocation(const volatile void*, std::size_t size) { allocatedBytes += size; }
void IgnoreFree(const volatile void*) {}

std::vector<std::string_view> SplitAtCrLf(std::string_view script) {
  std::vector<std::string_view> lines;
  for (std::size_t at = script.find("\r\n"); at != std::string_view::npos; at = script.find("\r\n")) {
    lines.push_back(script.substr(0, at));
    script.remove_prefix(at + 2);
  }
  lines.push_back(script);
  return lines;
}

// The event is raised for a non-empty line, with its index and its whole text.
void RequireLineOfScript(const std::vector<std::string_view>& lines, const std::string& sContents, int16_t nLine) {
  if (nLine >= 0 && static_cast<std::size_t>(nLine) < lines.size() && !sContents.empty() &&
      sContents == lines[static_cast<std::size_t>(nLine)]) {
    return;
  }
  std::fprintf(stderr, "LineChange raised for line %d with a text that is not that line\n", nLine);
  std::abort();
}

class RunBudget {
 public:
  bool Spent() {
    return ++lines_ > kMaxLines || __sanitizer_get_current_allocated_bytes() > heldAtStart_ + kMaxHeldBytes ||
           allocatedBytes > allocatedAtStart_ + kMaxAllocatedBytes;
  }

 private:
  int lines_ = 0;
  const std::size_t heldAtStart_ = __sanitizer_get_current_allocated_bytes();
  const std::size_t allocatedAtStart_ = allocatedBytes;
};

// What a run leaves that the second run must leave alike.
struct Outcome {
  std::vector<std::string> names;
  std::vector<std::string> values;  // text forms
  std::string error;                // empty when the run ended normally

  bool operator==(const Outcome&) const = default;
};

Outcome OutcomeOf(const corvane::CVNS& engine, std::string error) {
  Outcome outcome{engine.variables().names(), {}, std::move(error)};
  for (const corvane::Value& value : engine.variables().values()) outcome.values.push_back(corvane::TextForm(value));
  return outcome;
}

std::string Describe(const corvane::Error& error) {
  return std::string(error.what()) + " at line " + std::to_string(error.line());
}

// The second run has no listener to stop it: the window's turns do, should
// it run on where the first one ended.
struct TurnsSpent {};

class TurnCountingPlatform : public corvane::testing::SilentPlatform {
 public:
  corvane::Platform platform() {
    corvane::Platform platform = SilentPlatform::platform();
    return corvane::Platform{window_, platform.dialogs, platform.images, platform.programs};
  }

 private:
  struct Window : frmRun {
    using frmRun::frmRun;
    void BetweenLines() override {
      if (++turns > 1000) throw TurnsSpent{};
      frmRun::BetweenLines();
    }
    int turns = 0;
  };
  corvane::HeadlessBackend backend_;
  Window window_{backend_};
};

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  __sanitizer_install_malloc_and_free_hooks(CountAllocation, IgnoreFree);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // Cut or padded with NUL characters to the window, as the start-up does.
  std::string script(reinterpret_cast<const char*>(data), std::min(size, corvane::modMain::kScriptWindow));
  script.resize(corvane::modMain::kScriptWindow, '\0');
  const std::vector<std::string_view> lines = SplitAtCrLf(script);

  corvane::testing::SilentPlatform silent;
  corvane::Platform platform = silent.platform();
  corvane::CVNS engine(platform, corvane::commands::Table());
  engine.SetScript(script);
  RunBudget budget;
  bool spent = false;
  engine.LineChange = [&](std::string& sContents, int16_t& nLine) {
    RequireLineOfScript(lines, sContents, nLine);
    if (!budget.Spent()) return;
    // An emptied line does nothing, so not even a loop's end can jump back.
    spent = true;
    sContents.clear();
    nLine = kPastTheEnd;
  };
  std::string error;
  try {
    engine.Execute();
  } catch (const corvane::Error& e) {
    // The run-time error that ends a program is a normal end of a run.
    error = Describe(e);
  }
  if (spent) return 0;
  const Outcome heard = OutcomeOf(engine, error);

  TurnCountingPlatform counting;
  corvane::Platform unheardPlatform = counting.platform();
  corvane::CVNS unheard(unheardPlatform, corvane::commands::Table());
  unheard.SetScript(script);
  error.clear();
  try {
    unheard.Execute();
  } catch (const corvane::Error& e) {
    error = Describe(e);
  } catch (const TurnsSpent&) {
    std::fprintf(stderr, "the run without a listener goes on where the run with one ended\n");
    std::abort();
  }
  if (!(OutcomeOf(unheard, error) == heard)) {
    std::fprintf(stderr, "the run without a listener ends otherwise than the run with one\n");
    std::abort();
  }
  return 0;
}
