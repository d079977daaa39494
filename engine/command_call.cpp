#include "core/error.h"
#include "engine/cvns.h"
#include "engine/operand.h"

namespace corvane {

Value CVNS::CallCommand(const CallPlan& call) {
  if (!call.wellFormed) throw Error(ErrorKind::InvalidArgument);
  const std::size_t count = call.arguments.size();
  call.argumentTexts.resize(count);
  call.madeTexts.resize(count);
  for (std::size_t i = 0; i < count; ++i) {
    const std::string& text = ArgumentText(call.arguments[i], call.madeTexts[i]);
    // The command reads its arguments; a long one is text work.
    NoteTextWork(text.size());
    call.argumentTexts[i] = &text;
  }
  return RunCommand(call.command, call.argumentTexts);
}

// A literal's text was made when the call was planned, and a variable that
// holds a text is passed as it stands: no argument can change a variable
// before the command runs.
const std::string& CVNS::ArgumentText(const ExpressionPlan& expression, std::string& made) {
  if (!expression.single) {
    made = Evaluate(expression).TakeTextForm();
    return made;
  }
  const FlatStep& step = expression.steps[0];
  if (step.kind == FlatStep::Kind::Literal) return expression.literal;
  const Value& value = GetVariable(step.text, step.hint);
  if (value.kind() == Value::Kind::Text) return value.text();
  made.clear();
  AppendTextForm(made, value);
  return made;
}

// The row was found when the call was planned (the lower-cased name
// compared with the table's names in order).
Value CVNS::RunCommand(const Command* command, std::span<const std::string* const> arguments) {
  if (!command) return Value();
  return command->entry(ArgumentList(arguments), platform_);
}

}  // namespace corvane
