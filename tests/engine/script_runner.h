// Runs a script on a real engine with the recording stand-in and captures
// what a script author can observe: the variables just before the run ends,
// the lines that raised LineChange, and what the platform was asked to do.
#pragma once

#include <string>
#include <vector>

#include "engine/cvns.h"
#include "tests/support/recording_platform.h"

namespace corvane {

// The only window into the engine's private operations that tests use.
class CVNSTestPeer {
 public:
  static Value Evaluate(CVNS& engine, std::string_view text) { return engine.Evaluate(text); }
  static int16_t TestCondition(CVNS& engine, std::string_view text) { return engine.TestCondition(text); }
  static Variables& variables(CVNS& engine) { return engine.variables_; }
};

namespace testing {

inline constexpr const char* kSnapshotLine = "'snapshot";

struct ScriptResult {
  Variables variables;  // as they stood when the snapshot line was reached
  std::vector<int> linesRaised;
  std::vector<std::string> textsRaised;
  RecordingPlatform platform;

  Value Get(std::string_view name) const { return variables.Get(name); }
  std::string TextOf(std::string_view name) const { return TextForm(variables.Get(name)); }
};

// Lines are joined with CR LF; a comment line at the end takes the snapshot.
inline std::string Lines(std::initializer_list<std::string_view> lines) {
  std::string script;
  for (auto line : lines) {
    script += line;
    script += "\r\n";
  }
  return script;
}

inline ScriptResult RunScript(const std::string& script) {
  ScriptResult result;
  auto platform = result.platform.platform();
  CVNS engine(platform);
  engine.SetScript(script + kSnapshotLine);
  engine.LineChange = [&](std::string& text, int16_t& line) {
    result.linesRaised.push_back(line);
    result.textsRaised.push_back(text);
    if (text == kSnapshotLine) result.variables = CVNSTestPeer::variables(engine);
  };
  engine.Execute();
  return result;
}

}  // namespace testing
}  // namespace corvane
