#include "tools/check/file_rules.h"

#include <optional>

#include "core/locale.h"
#include "startup/packed_files.h"
#include "tools/script_text/script_text.h"

namespace corvane::check {
namespace {

// The text inside the quotes of an argument that is one quoted literal and
// nothing else; empty for any other argument and for "".
std::string_view QuotedLiteral(std::string_view argument) {
  if (argument.size() < 2 || argument.front() != '"' || argument.back() != '"') return {};
  const std::string_view inside = argument.substr(1, argument.size() - 2);
  return inside.find('"') == std::string_view::npos ? inside : std::string_view();
}

bool ReadsAPicture(const StatementPlan& statement) {
  if (statement.kind != StatementKind::Call && statement.kind != StatementKind::CommandAssignment) return false;
  if (!statement.call.wellFormed || statement.call.arguments.empty()) return false;
  const std::string name = locale::LowerCased(statement.call.name);
  return name == "picture" || name == "icon";
}

// The packed name that differs from the name only in letter case, if any: a
// name written as the file system of Windows lets it be, but not found.
std::optional<std::string> InOtherCase(const std::string& name, const std::set<std::string>& packedNames) {
  const std::string lower = locale::LowerCased(name);
  for (const auto& packed : packedNames) {
    if (locale::LowerCased(packed) == lower) return packed;
  }
  return std::nullopt;
}

}  // namespace

void CheckUnpackedFiles(const ScriptView& script, const std::set<std::string>& packedNames, Findings& findings) {
  for (const ScriptLine& line : script.lines()) {
    if (!ReadsAPicture(line.plan.statement)) continue;
    const std::string_view argument = line.plan.statement.call.arguments.front().text;
    const std::string_view name = QuotedLiteral(argument);
    const std::string packedName = layout::PackedName(name);
    if (name.empty() || packedNames.count(packedName)) continue;
    const std::string unpacked =
        "unpacked-file: " + Quoted(name) + " is read from the current folder when the program runs; ";
    if (const auto packed = InOtherCase(packedName, packedNames)) {
      findings.Add(line.number, line.ColumnOf(argument),
                   unpacked + "the file packed as " + script_text::FromCodePage(*packed) +
                       " is not it, since letter case counts; write the name as it was packed");
      continue;
    }
    findings.Add(line.number, line.ColumnOf(argument),
                 unpacked + "pack it with --add " + script_text::FromCodePage(packedName));
  }
}

}  // namespace corvane::check
