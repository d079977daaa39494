#include "os/program_path.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <string_view>

#include "core/error.h"
#include "core/locale.h"

namespace corvane {
namespace {

bool IsProgramFile(const std::string& file) {
  struct stat status {};
  return stat(file.c_str(), &status) == 0 && S_ISREG(status.st_mode) && access(file.c_str(), X_OK) == 0;
}

// A bare name is looked up in the folders of PATH, in their order; empty
// entries name no folder.
std::string FoundOnPath(const std::string& name) {
  const char* path = std::getenv("PATH");
  std::string_view folders = path ? path : "";
  while (!folders.empty()) {
    const std::size_t colon = folders.find(':');
    const std::string_view folder = folders.substr(0, colon);
    folders = colon == std::string_view::npos ? std::string_view() : folders.substr(colon + 1);
    if (folder.empty()) continue;
    const std::string candidate = std::string(folder) + "/" + name;
    if (IsProgramFile(candidate)) return candidate;
  }
  throw Error(ErrorKind::FileNotFound);
}

}  // namespace

// A name with a "/" is a path, taken as it stands.
std::filesystem::path ProgramPath(const std::string& word) {
  const std::string name = locale::ToUtf8(word);
  if (name.find('/') == std::string::npos) return FoundOnPath(name);
  struct stat status {};
  if (stat(name.c_str(), &status) != 0) throw Error(ErrorKind::FileNotFound);
  if (!IsProgramFile(name)) throw Error(ErrorKind::InvalidArgument);
  return name;
}

}  // namespace corvane
