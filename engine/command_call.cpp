#include "core/error.h"
#include "engine/cvns.h"
#include "engine/operand.h"

namespace corvane {

// A variable that holds a text is passed as it stands: no argument can
// change a variable before the command runs.
[[gnu::always_inline]] inline const std::string& CVNS::ArgumentText(const ExpressionPlan& expression,
                                                                    std::string& made) {
  if (!expression.single) return EvaluatedText(expression, made);
  const FlatStep& step = expression.steps[0];
  const Value& value = GetVariable(step.hint);
  if (value.kind() == Value::Kind::Text) return value.text();
  made.clear();
  AppendTextForm(made, value);
  return made;
}

const std::string& CVNS::EvaluatedText(const ExpressionPlan& expression, std::string& made) {
  made = Evaluate(expression).TakeTextForm();
  return made;
}

// Each argument that is no literal is evaluated into its element; a
// literal's element points at its text already.
[[gnu::always_inline]] inline void CVNS::EvaluateArguments(const CallPlan& call) {
  if (!call.wellFormed) throw Error(ErrorKind::InvalidArgument);
  Argument* argument = call.argumentTexts.data();
  const std::size_t count = call.argumentTexts.size();
  for (std::size_t i = 0; i < count; ++i) {
    if (!argument[i].literal) argument[i].text = &ArgumentText(call.arguments[i], call.madeTexts[i]);
    // The command reads its arguments; a long one is text work.
    NoteTextWork(argument[i].text->size());
  }
}

Value CVNS::CallCommand(const CallPlan& call) {
  EvaluateArguments(call);
  return RunCommand(call.command, call.argumentTexts);
}

// The result is stored into the variable where it stands, unless an argument
// passes the variable's own text, which the entry reads while it stores.
void CVNS::CommandAssignment(const StatementPlan& statement) {
  const CallPlan& call = statement.call;
  EvaluateArguments(call);
  VariableSlot* variable = Variables::Target(statement.targetHint);
  if (call.command && call.command->inPlace && variable && !(call.mayPassTarget && PassesTextOf(call, variable->value))) {
    call.command->inPlace(ArgumentList(call.argumentTexts), platform_, variable->value);
    NoteTextWork(variable->value);
    variables_.Touch(*variable);
    return;
  }
  Value result = RunCommand(call.command, call.argumentTexts);
  NoteTextWork(result);
  SetVariable(statement.targetHint, std::move(result));
}

bool CVNS::PassesTextOf(const CallPlan& call, const Value& variable) {
  if (variable.kind() != Value::Kind::Text) return false;
  for (const Argument& argument : call.argumentTexts) {
    if (argument.text == &variable.text()) return true;
  }
  return false;
}

// The row was found when the call was planned (the lower-cased name
// compared with the table's names in order).
Value CVNS::RunCommand(const Command* command, std::span<const Argument> arguments) {
  if (!command) return Value();
  return command->entry(ArgumentList(arguments), platform_);
}

}  // namespace corvane
