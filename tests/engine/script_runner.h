// Runs a script on a real engine with the recording stand-in and captures
// what a script author can observe: the variables that the run leaves,
// the lines that raised LineChange, and what the platform was asked to do.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "commands/command_table.h"
#include "core/error.h"
#include "engine/cvns.h"
#include "tests/support/recording_platform.h"

namespace corvane::testing {

struct ScriptResult {
  Variables variables;  // as the run left them
  std::vector<int> linesRaised;
  std::vector<std::string> textsRaised;
  RecordingPlatform platform;

  Value Get(std::string_view name) const { return variables.Get(name); }
  std::string TextOf(std::string_view name) const { return TextForm(variables.Get(name)); }
};

// Lines are joined with CR LF.
inline std::string Lines(std::initializer_list<std::string_view> lines) {
  std::string script;
  for (auto line : lines) {
    script += line;
    script += "\r\n";
  }
  return script;
}

// What a run without a listener leaves: the same as a run with one, as the
// line loop lands at once where a listener would see every line passed.
struct UnheardRun {
  std::vector<std::string> log;
  std::vector<std::string> names;
  std::vector<Value> values;
  std::string error;  // "kind at line", empty when the run ended normally
};

// A real engine over the recording stand-in, for the tests that listen to
// the run or call the engine's parts themselves.
struct RecordedEngine {
  RecordingPlatform recording;
  Platform platform = recording.platform();
  CVNS engine{platform, commands::Table()};
};

inline std::string Outcome(const Error& error) {
  return std::string(error.what()) + " at line " + std::to_string(error.line());
}

inline UnheardRun RunUnheard(const std::string& script) {
  RecordedEngine recorded;
  recorded.engine.SetScript(script);
  UnheardRun run;
  try {
    recorded.engine.Execute();
  } catch (const Error& error) {
    run.error = Outcome(error);
  }
  run.log = recorded.recording.log;
  run.names = recorded.engine.variables().names();
  run.values = recorded.engine.variables().values();
  return run;
}

// The script runs twice, without a listener and with the recording one, and
// both runs must do the same.
inline ScriptResult RunScript(const std::string& script) {
  const UnheardRun unheard = RunUnheard(script);
  ScriptResult result;
  auto platform = result.platform.platform();
  CVNS engine(platform, commands::Table());
  engine.SetScript(script);
  engine.LineChange = [&](std::string& text, int16_t& line) {
    result.linesRaised.push_back(line);
    result.textsRaised.push_back(text);
  };
  try {
    engine.Execute();
  } catch (const Error& error) {
    EXPECT_EQ(unheard.error, Outcome(error)) << "without a listener: " << script;
    EXPECT_EQ(unheard.log, result.platform.log) << "without a listener: " << script;
    throw;
  }
  result.variables = engine.variables();
  EXPECT_EQ(unheard.error, "") << "without a listener: " << script;
  EXPECT_EQ(unheard.log, result.platform.log) << "without a listener: " << script;
  EXPECT_EQ(unheard.names, result.variables.names()) << "without a listener: " << script;
  EXPECT_EQ(unheard.values, result.variables.values()) << "without a listener: " << script;
  return result;
}

}  // namespace corvane::testing
