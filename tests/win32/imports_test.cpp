// The Windows programs are self-contained: every DLL they import is one that
// Windows itself ships, so that a recipient needs nothing else.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <set>

#include "tests/win32/import_table.h"

namespace corvane::testing {
namespace {

const std::set<std::string> kWindowsOwnDlls = {
    "advapi32.dll", "comctl32.dll", "gdi32.dll",   "kernel32.dll", "msimg32.dll", "msvcrt.dll",
    "ole32.dll",    "oleaut32.dll", "shell32.dll", "user32.dll",   "uxtheme.dll", "windowscodecs.dll",
};

std::string Lower(std::string name) {
  std::ranges::transform(name, name.begin(), [](unsigned char c) { return std::tolower(c); });
  return name;
}

class WindowsProgram : public ::testing::TestWithParam<const char*> {};

TEST_P(WindowsProgram, ImportsOnlyWindowsOwnDlls) {
  const auto dlls = ImportedDlls(GetParam());
  EXPECT_FALSE(dlls.empty());
  for (const std::string& dll : dlls) EXPECT_TRUE(kWindowsOwnDlls.contains(Lower(dll))) << dll;
}

INSTANTIATE_TEST_SUITE_P(Built, WindowsProgram, ::testing::Values(CORVANE_WINDOWS_RUNNER, CORVANE_WINDOWS_PACKER),
                         [](const auto& info) { return info.index == 0 ? "Runner" : "Packer"; });

TEST(ImportTable, ReadsTheDllsOfAProgramThatUsesALibraryDll) {
  // The test reader itself: a program linked against the C++ runtime as a
  // DLL names it among its imports.
  const auto dlls = ImportedDlls(CORVANE_WINDOWS_DYNAMIC_PROBE);
  EXPECT_NE(std::ranges::find_if(dlls, [](const std::string& dll) { return Lower(dll).starts_with("libstdc++"); }),
            dlls.end());
}

TEST(ImportTable, RefusesAFileThatIsNoProgram) { EXPECT_THROW(ImportedDlls(__FILE__), std::runtime_error); }

}  // namespace
}  // namespace corvane::testing
