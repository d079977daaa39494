// Runs a script on a real engine with the recording stand-in and captures
// what a script author can observe: the variables that the run leaves,
// the lines that raised LineChange, and what the platform was asked to do.
#pragma once

#include <string>
#include <vector>

#include "commands/command_table.h"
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

inline ScriptResult RunScript(const std::string& script) {
  ScriptResult result;
  auto platform = result.platform.platform();
  CVNS engine(platform, commands::Table());
  engine.SetScript(script);
  engine.LineChange = [&](std::string& text, int16_t& line) {
    result.linesRaised.push_back(line);
    result.textsRaised.push_back(text);
  };
  engine.Execute();
  result.variables = engine.variables();
  return result;
}

}  // namespace corvane::testing
