#include "commands/command_table.h"
#include "engine/cvns.h"
#include "engine/error.h"
#include "engine/text_scan.h"

namespace corvane {

Value CVNS::CallCommand(std::string_view text) {
  std::size_t open = text.find('(');
  if (open == std::string_view::npos) throw Error(ErrorKind::InvalidArgument);
  std::string_view name = Trim(text.substr(0, open));
  std::size_t close = text.find(')');
  if (close == std::string_view::npos || close < open) throw Error(ErrorKind::InvalidArgument);
  std::string_view argumentText = text.substr(open + 1, close - open - 1);
  std::vector<std::string> arguments;
  // Commas split with no regard to quotes or groups; empty pieces count.
  while (!argumentText.empty()) {
    std::size_t comma = argumentText.find(',');
    arguments.push_back(TextForm(Evaluate(Trim(argumentText.substr(0, comma)))));
    if (comma == std::string_view::npos) break;
    argumentText.remove_prefix(comma + 1);
    if (argumentText.empty()) arguments.push_back(TextForm(Evaluate({})));
  }
  return RunCommand(name, arguments);
}

Value CVNS::RunCommand(std::string_view name, const std::vector<std::string>& arguments) {
  std::string lowerCaseName(name);
  for (char& c : lowerCaseName) c = locale::ToLower(c);
  const Command* command = FindCommand(lowerCaseName);
  if (!command) return Value();
  return command->entry(ArgumentList(arguments), platform_);
}

}  // namespace corvane
