// The script engine: one object holds a script and runs it line by line.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/value.h"
#include "engine/variables.h"
#include "platform/platform.h"

namespace corvane {

class CVNS {
 public:
  // Raised before each non-empty line; a listener may change the text for
  // this pass or the line index itself.
  using LineChangeListener = std::function<void(std::string& sContents, int16_t& nLine)>;

  explicit CVNS(Platform& platform) : platform_(platform) {}

  const std::string& Script() const { return script_; }
  void SetScript(std::string script) { script_ = std::move(script); }

  void Execute();

  LineChangeListener LineChange;

 private:
  friend class CVNSTestPeer;

  // State of one run of Execute.
  struct Run {
    std::vector<std::string_view> lines;
    int16_t nLine = 0;
    std::string sGotoLabel;
    bool bSkipToEnd = false;
    bool bSkipToElse = false;
    std::vector<std::string> colLoops;
  };

  void RunLine(Run& run, std::string_view line);
  // True when the block step has taken the line.
  bool BlockStep(Run& run, std::string_view line);
  void IfStatement(Run& run, std::string_view condition);
  void WhileStatement(Run& run, std::string_view condition);
  void DimStatement(std::string_view names);
  void StatementScan(std::string_view text);
  void AssignmentStatement(std::string_view text, std::size_t equalsAt);
  void CommandAssignment(std::string_view text, std::size_t equalsAt);

  void SetVariable(std::string_view name, Value value) { variables_.Set(name, std::move(value)); }
  Value GetVariable(std::string_view name) const { return variables_.Get(name); }
  int16_t TestCondition(std::string_view condition);
  Value Evaluate(std::string_view text);
  Value EvaluateFlat(std::string_view text);
  Value CallCommand(std::string_view text);
  Value RunCommand(std::string_view name, const std::vector<std::string>& arguments);

  Platform& platform_;
  std::string script_;
  Variables variables_;
};

}  // namespace corvane
