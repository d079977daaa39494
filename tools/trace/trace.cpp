/*
 * Runs a script in the engine on a console platform and sends all output through one stream
 * limited in bytes. The engine's line event checks both bounds, then prints the line reached; at a
 * bound it throws BoundReached through Execute to the handler in Trace. The variables are printed
 * afterwards through the same stream, so they count towards the byte bound too.
 */
#include "tools/trace/trace.h"

#include <cstdint>
#include <string>

#include "commands/command_table.h"
#include "core/shown_text.h"
#include "engine/cvns.h"
#include "startup/error_report.h"
#include "startup/mod_main.h"
#include "tools/trace/bounded_output.h"
#include "tools/trace/console_platform.h"

namespace corvane {
namespace {

// Thrown from the line event to leave the run at a bound; the engine
// catches no exception of this type.
struct BoundReached {
  TraceEnd end;
};

void PrintValue(const Value& value, std::ostream& out) {
  switch (value.kind()) {
    case Value::Kind::Empty: out << "Empty"; return;
    case Value::Kind::Text: WriteLiteral(out, value.text()); return;
    case Value::Kind::Double: out << TextForm(value) << " (Double)"; return;
    case Value::Kind::Long: out << TextForm(value) << " (Long)"; return;
    case Value::Kind::Integer: out << TextForm(value) << " (Integer)"; return;
  }
}

// Each value is written where the store holds it: a long text is never
// copied for the trace.
void PrintVariables(const Variables& variables, std::ostream& out) {
  bool any = false;
  variables.ForEach([&](const std::string& name, const Value& value) {
    // Once the stream has failed, the remaining variables are passed over without being formatted.
    if (!out) return;
    out << (any ? "" : "variables:\n") << "  " << Shown(name) << " = ";
    PrintValue(value, out);
    out << '\n';
    any = true;
  });
  if (!any) out << "variables: none\n";
}

}  // namespace

TraceEnd Trace(std::string_view packed, std::istream& answers, std::ostream& out, uint64_t maxSteps,
               const std::function<void(const std::string&)>& complain, uint64_t maxBytes) {
  BoundedOutput bounded(out, maxBytes);
  std::ostream traced(&bounded);
  ConsolePlatform console(traced, answers, maxBytes);
  Platform platform = console.platform();
  CVNS engine(platform, commands::Table());
  engine.SetScript(modMain::ScriptWindow(packed));
  uint64_t steps = 0;
  engine.LineChange = [&](std::string& sContents, int16_t& nLine) {
    if (bounded.reached()) throw BoundReached{TraceEnd::OutputBoundReached};
    // Tested before counting and printing: with maxSteps 3, three lines are printed and the fourth
    // event throws.
    if (maxSteps != 0 && steps == maxSteps) throw BoundReached{TraceEnd::StepBoundReached};
    ++steps;
    traced << '[' << nLine + 1 << "] " << Shown(sContents) << '\n';
  };
  // Set only when there is a target, since calling an empty std::function throws.
  if (complain) {
    engine.ExpressionError = [&](const Error& error, int line) { complain(modMain::ExpressionErrorLine(error, line)); };
  }
  TraceEnd end = TraceEnd::ScriptEnded;
  try {
    engine.Execute();
  } catch (const BoundReached& bound) {
    end = bound.end;
  }
  PrintVariables(engine.variables(), traced);
  traced.flush();
  // Printing the variables can itself reach the byte bound, so it is asked again here and outranks
  // a step bound.
  return bounded.reached() ? TraceEnd::OutputBoundReached : end;
}

}  // namespace corvane
