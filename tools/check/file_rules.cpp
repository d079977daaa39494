#include "tools/check/file_rules.h"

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

}  // namespace

void CheckUnpackedFiles(const ScriptView& script, const std::set<std::string>& packedNames, Findings& findings) {
  for (const ScriptLine& line : script.lines()) {
    if (!ReadsAPicture(line.statement)) continue;
    const std::string_view argument = line.statement.call.arguments.front().text;
    const std::string_view name = QuotedLiteral(argument);
    if (name.empty() || packedNames.count(layout::PackedName(name))) continue;
    findings.Add(line.number, line.ColumnOf(argument),
                 "unpacked-file: " + Quoted(name) + " is read from the current folder when the program runs; "
                 "pack it with --add " + script_text::FromCodePage(layout::PackedName(name)));
  }
}

}  // namespace corvane::check
