// Times CVNS::Execute on fixed scripts with a silent platform and reports the
// time of one loop pass ("per_pass", in seconds per pass).
#include <benchmark/benchmark.h>

#include <initializer_list>
#include <string>
#include <string_view>

#include "commands/command_table.h"
#include "engine/cvns.h"
#include "tests/support/silent_platform.h"

namespace corvane::bench {
namespace {

using testing::SilentPlatform;

// Lines joined with CR LF; "@N@" stands for the number of passes.
std::string Script(std::initializer_list<std::string_view> lines, int passes) {
  std::string script;
  for (std::string_view line : lines) {
    std::string text(line);
    if (std::size_t at = text.find("@N@"); at != std::string::npos) text.replace(at, 3, std::to_string(passes));
    script += text;
    script += "\r\n";
  }
  return script;
}

void RunScript(benchmark::State& state, const std::string& script, double passesPerRun) {
  SilentPlatform silent;
  Platform platform = silent.platform();
  CVNS engine(platform, commands::Table());
  engine.SetScript(script);
  for (auto _ : state) engine.Execute();
  state.counters["per_pass"] =
      benchmark::Counter(passesPerRun, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void CountingLoop(benchmark::State& state) {
  const int passes = static_cast<int>(state.range(0));
  RunScript(state,
            Script({"dim i", "i = \"0\"", "while i < \"@N@\"", "i = i + \"1\"", "end"}, passes),
            passes);
}

void IfElseLoop(benchmark::State& state) {
  const int passes = static_cast<int>(state.range(0));
  RunScript(state,
            Script({"dim i, t", "i = \"0\"", "t = \"0\"", "while i < \"@N@\"", "i = i + \"1\"", "if t = \"1\"",
                    "t = \"0\"", "else", "t = \"1\"", "end", "end"},
                   passes),
            passes);
}

// One pass appends one character; each run builds the text to 10,000.
void StringBuilding(benchmark::State& state) {
  RunScript(state,
            Script({"dim i, s", "s = \"\"", "i = \"0\"", "while i < \"10000\"", "s = s & \"x\"", "i = i + \"1\"",
                    "end"},
                   0),
            10000);
}

void TextFunctions(benchmark::State& state) {
  const int passes = static_cast<int>(state.range(0));
  RunScript(state,
            Script({"dim i, s, n, t, u", "s = \"Corvane benchmark\"", "i = \"0\"", "while i < \"@N@\"",
                    "n == len(s)", "t == mid(s, \"2\", \"3\")", "u == ucase(t)", "i = i + \"1\"", "end"},
                   passes),
            passes);
}

// Each pass jumps over 50 assignment lines to a label.
void GotoOverLines(benchmark::State& state) {
  const int passes = static_cast<int>(state.range(0));
  std::string script = Script({"dim i, x", "i = \"0\"", "while i < \"@N@\"", "i = i + \"1\"", "goto skip"}, passes);
  for (int line = 0; line < 50; ++line) script += "x = x & \"y\"\r\n";
  script += Script({"skip", "end"}, passes);
  RunScript(state, script, passes);
}

BENCHMARK(CountingLoop)->Arg(10000);
BENCHMARK(IfElseLoop)->Arg(10000);
BENCHMARK(StringBuilding);
BENCHMARK(TextFunctions)->Arg(10000);
BENCHMARK(GotoOverLines)->Arg(10000);

}  // namespace
}  // namespace corvane::bench

BENCHMARK_MAIN();
