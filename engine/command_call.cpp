#include "commands/command_table.h"
#include "engine/cvns.h"
#include "engine/error.h"
#include "engine/locale.h"

namespace corvane {

Value CVNS::CallCommand(std::string_view text) { return CallCommand(PlanCall(text)); }

Value CVNS::CallCommand(const CallPlan& call) {
  if (!call.wellFormed) throw Error(ErrorKind::InvalidArgument);
  std::vector<std::string> arguments;
  arguments.reserve(call.arguments.size());
  for (const ExpressionPlan& argument : call.arguments) arguments.push_back(Evaluate(argument).TakeTextForm());
  return RunCommand(call.name, arguments);
}

Value CVNS::RunCommand(std::string_view name, const std::vector<std::string>& arguments) {
  std::string lowerCaseName(name);
  for (char& c : lowerCaseName) c = locale::ToLower(c);
  const Command* command = FindCommand(lowerCaseName);
  if (!command) return Value();
  return command->entry(ArgumentList(arguments), platform_);
}

}  // namespace corvane
