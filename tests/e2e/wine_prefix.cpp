/*
 * Clones a Wine prefix by running the script, rewrites one line of the clone's user.reg for a
 * managed run, and ends the prefix's wineserver with the object.
 */
#include "tests/e2e/wine_prefix.h"

#include <fstream>
#include <stdexcept>

#include "tests/e2e/child_process.h"
#include "tests/e2e/end_to_end.h"

namespace corvane::e2e {
namespace {

const char* const kManagedNo = "\"Managed\"=\"N\"";
const char* const kManagedYes = "\"Managed\"=\"Y\"";

// The clone has its own copy of the user's registry file, where the X11
// driver's setting stands as one line.
void LetTheManagerManage(const std::filesystem::path& userRegistry) {
  std::string text = ReadFile(userRegistry);
  // A missing line throws, so that a managed run never goes on with unmanaged windows unnoticed.
  const auto at = text.find(kManagedNo);
  if (at == std::string::npos) throw std::runtime_error("the Wine prefix has no setting for managed windows");
  text.replace(at, std::string(kManagedNo).size(), kManagedYes);
  // The temporary stream is closed at the end of this statement, so the file is complete when the
  // constructor returns.
  std::ofstream(userRegistry, std::ios::binary | std::ios::trunc) << text;
}

}  // namespace

WinePrefix::WinePrefix(const std::filesystem::path& pointerFile, const std::filesystem::path& folder, bool managed)
    : folder_(folder) {
  ChildProcess clone({CORVANE_WINE_PREFIX_SCRIPT, "clone", pointerFile.string(), folder.string()},
                     CleanEnvironment({}), folder.parent_path() / "wine-clone.log");
  if (clone.WaitForExit(kPatience) != 0) {
    throw std::runtime_error("cannot clone the Wine prefix: " + ReadFile(folder.parent_path() / "wine-clone.log"));
  }
  if (managed) LetTheManagerManage(folder / "user.reg");
}

WinePrefix::~WinePrefix() {
  const auto wineserver = FindOnPath("wineserver");
  if (!wineserver) return;
  // Environment() carries WINEPREFIX, which makes -k end this prefix's server and not that of the
  // user's default prefix.
  ChildProcess ending({wineserver->string(), "-k"}, CleanEnvironment(Environment()), "/dev/null");
  ending.WaitForExit(kPatience);
}

std::vector<std::string> WinePrefix::Environment() const {
  return {"WINEPREFIX=" + folder_.string(), "WINEDEBUG=-all", "WINEDLLOVERRIDES=mscoree,mshtml="};
}

}  // namespace corvane::e2e
