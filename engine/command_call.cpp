#include "commands/command_table.h"
#include "engine/cvns.h"
#include "engine/error.h"

namespace corvane {

Value CVNS::CallCommand(std::string_view text) { return CallCommand(PlanCall(text)); }

Value CVNS::CallCommand(const CallPlan& call) {
  if (!call.wellFormed) throw Error(ErrorKind::InvalidArgument);
  std::vector<std::string> arguments;
  arguments.reserve(call.arguments.size());
  for (const ExpressionPlan& argument : call.arguments) arguments.push_back(Evaluate(argument).TakeTextForm());
  return RunCommand(call.command, arguments);
}

// The entry was found when the call was planned (the lower-cased name
// compared with the table's names in order).
Value CVNS::RunCommand(const Command* command, const std::vector<std::string>& arguments) {
  if (!command) return Value();
  return command->entry(ArgumentList(arguments), platform_);
}

}  // namespace corvane
