#include "tools/check/file_rules.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <optional>
#include <string_view>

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
  if (!statement.call.wellFormed || statement.call.arguments.empty() || !statement.call.command) return false;
  return statement.call.command->effect == CommandEffect::ReadsFile;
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

// The word as a shell takes it: quoted where it holds anything but the
// characters that file names mostly use.
std::string ShellWord(const std::string& word) {
  const bool plain = !word.empty() && std::all_of(word.begin(), word.end(), [](char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || std::string_view("_./=+:,@%-").find(c) != std::string_view::npos ||
           static_cast<unsigned char>(c) >= 0x80;
  });
  if (plain) return word;
#ifdef _WIN32
  return '"' + word + '"';
#else
  std::string quoted = "'";
  for (const char c : word) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
#endif
}

// How to pack the file that the script names (UTF-8, "/" between folders),
// taken to lie beside the script: the packer's --add, as typed in the folder
// that the packer runs in.
std::string HowToPack(const std::string& name, const std::string& scriptFolder) {
  if (const auto why = layout::WhyNotPlain(name)) {
    return "no file can be packed under that name (" + *why +
           "): pack it with --add NAME=PATH and write NAME in the script";
  }
  const std::string path = (std::filesystem::path(scriptFolder) / name).lexically_normal().generic_string();
  return "pack it with --add " + ShellWord(path == name ? name : name + "=" + path);
}

}  // namespace

void CheckUnpackedFiles(const ScriptView& script, const std::set<std::string>& packedNames,
                        const std::string& scriptFolder, Findings& findings) {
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
                 unpacked + HowToPack(script_text::FromCodePage(packedName), scriptFolder));
  }
}

}  // namespace corvane::check
