/*
 * Reduces a start path to the bare program name.
 */
#include "startup/program_name.h"

#include <string_view>

#include "core/locale.h"

namespace corvane {
namespace {

constexpr std::string_view kExe = ".exe";

bool EndsWithExe(std::string_view name) {
  // Strictly longer, so a file named just ".exe" keeps that name.
  return name.size() > kExe.size() && locale::EqualIgnoringCase(name.substr(name.size() - kExe.size()), kExe);
}

}  // namespace

std::string ProgramName(const char* argv0) {
  std::string_view name = argv0 == nullptr ? "" : argv0;
  const std::size_t separator = name.find_last_of("/\\");
  if (separator != std::string_view::npos) name.remove_prefix(separator + 1);
  if (EndsWithExe(name)) name.remove_suffix(kExe.size());
  // A path that ends in a separator leaves nothing and falls back too.
  return name.empty() ? "corvane" : std::string(name);
}

}  // namespace corvane
