// The Windows command line of a program and its arguments, quoted so that
// the started program's C runtime (and CommandLineToArgvW) reads back
// exactly these words.
#pragma once

#include <string>
#include <vector>

namespace corvane::win32 {

std::wstring CommandLineOf(const std::wstring& program, const std::vector<std::wstring>& arguments);

}  // namespace corvane::win32
