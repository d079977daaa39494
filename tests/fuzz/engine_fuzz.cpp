// Runs arbitrary bytes as a program's script window on a platform that shows
// nothing. A run may end in a run-time error; it must never crash, touch
// memory it does not own or hang.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/cvns.h"
#include "engine/error.h"
#include "host/mod_main.h"
#include "tests/engine/script_runner.h"
#include "tests/fuzz/silent_platform.h"

namespace {

using corvane::CVNS;

// A script may loop for ever by the language's rules, and its variables may
// grow without bound; the run is ended once it passes what one fuzz input
// can afford.
constexpr int kMaxLines = 5000;
constexpr std::size_t kMaxVariables = 4096;
constexpr std::size_t kMaxHeldCharacters = 1 << 16;
constexpr int16_t kPastTheEnd = INT16_MAX;

bool HoldsTooMuch(CVNS& engine) {
  const corvane::Variables& variables = corvane::CVNSTestPeer::variables(engine);
  if (variables.names().size() > kMaxVariables) return true;
  std::size_t held = 0;
  for (const corvane::Value& value : variables.values()) {
    if (value.kind() == corvane::Value::Kind::Text) held += value.text().size();
  }
  return held > kMaxHeldCharacters;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // Cut or padded with NUL characters to the window, as the start-up does.
  std::string script(reinterpret_cast<const char*>(data), std::min(size, corvane::modMain::kScriptWindow));
  script.resize(corvane::modMain::kScriptWindow, '\0');

  corvane::fuzzing::SilentPlatform silent;
  corvane::Platform platform = silent.platform();
  CVNS engine(platform);
  engine.SetScript(std::move(script));
  int lines = 0;
  engine.LineChange = [&](std::string& sContents, int16_t& nLine) {
    if (++lines <= kMaxLines && !HoldsTooMuch(engine)) return;
    // An emptied line does nothing, so not even a loop's end can jump back.
    sContents.clear();
    nLine = kPastTheEnd;
  };
  try {
    engine.Execute();
  } catch (const corvane::Error&) {
    // The run-time error that ends a program is a normal end of a run.
  }
  return 0;
}
