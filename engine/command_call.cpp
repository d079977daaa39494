#include "core/error.h"
#include "engine/cvns.h"
#include "engine/operand.h"

namespace corvane {

Value CVNS::CallCommand(const CallPlan& call) {
  if (!call.wellFormed) throw Error(ErrorKind::InvalidArgument);
  call.texts.resize(call.arguments.size());
  for (std::size_t i = 0; i < call.arguments.size(); ++i) EvaluateText(call.arguments[i], call.texts[i]);
  return RunCommand(call.command, call.texts);
}

void CVNS::EvaluateText(const ExpressionPlan& expression, std::string& text) {
  if (!expression.single) {
    text = Evaluate(expression).TakeTextForm();
    return;
  }
  ReadOperand(expression.steps[0]).AssignTextForm(text);
}

// The row was found when the call was planned (the lower-cased name
// compared with the table's names in order).
Value CVNS::RunCommand(const Command* command, const std::vector<std::string>& arguments) {
  if (!command) return Value();
  return command->entry(ArgumentList(arguments), platform_);
}

}  // namespace corvane
