#include "tools/trace/trace.h"

#include <cstdint>
#include <string>
#include <vector>

#include "commands/command_table.h"
#include "engine/cvns.h"
#include "startup/error_report.h"
#include "startup/mod_main.h"
#include "tools/script_text/shown_text.h"
#include "tools/trace/console_platform.h"

namespace corvane {
namespace {

// Thrown from the line event to leave the run at the step bound; the
// engine catches no exception of this type.
struct StepBoundReached {};

std::string ValueText(const Value& value) {
  switch (value.kind()) {
    case Value::Kind::Empty: return "Empty";
    case Value::Kind::Text: return Literal(value.text());
    case Value::Kind::Double: return TextForm(value) + " (Double)";
    case Value::Kind::Long: return TextForm(value) + " (Long)";
    case Value::Kind::Integer: return TextForm(value) + " (Integer)";
  }
  return {};
}

void PrintVariables(const Variables& variables, std::ostream& out) {
  const auto names = variables.names();
  const auto values = variables.values();
  if (names.empty()) {
    out << "variables: none\n";
    return;
  }
  out << "variables:\n";
  for (std::size_t i = 0; i < names.size(); ++i) {
    out << "  " << Shown(names[i]) << " = " << ValueText(values[i]) << '\n';
  }
}

}  // namespace

TraceEnd Trace(std::string_view packed, std::istream& answers, std::ostream& out, uint64_t maxSteps,
               const std::function<void(const std::string&)>& complain) {
  ConsolePlatform console(out, answers);
  Platform platform = console.platform();
  CVNS engine(platform, commands::Table());
  engine.SetScript(modMain::ScriptWindow(packed));
  uint64_t steps = 0;
  engine.LineChange = [&](std::string& sContents, int16_t& nLine) {
    if (maxSteps != 0 && steps == maxSteps) throw StepBoundReached{};
    ++steps;
    out << '[' << nLine + 1 << "] " << Shown(sContents) << '\n';
  };
  if (complain) {
    engine.ExpressionError = [&](const Error& error, int line) { complain(modMain::ExpressionErrorLine(error, line)); };
  }
  TraceEnd end = TraceEnd::ScriptEnded;
  try {
    engine.Execute();
  } catch (const StepBoundReached&) {
    end = TraceEnd::StepBoundReached;
  }
  PrintVariables(engine.variables(), out);
  return end;
}

}  // namespace corvane
