// The Windows command line of a program and its arguments, quoted so that
// the started program's C runtime (and CommandLineToArgvW) reads back
// exactly these words.
#pragma once

#include <string>
#include <vector>

namespace corvane::win32 {

std::wstring CommandLineOf(const std::wstring& program, const std::vector<std::wstring>& arguments);

// Whether Windows could start the file through its command interpreter: an
// extension that begins with ".bat" or ".cmd", in any letter case. The path
// is taken as the file system reads it: trailing dots and blanks dropped,
// and a stream name after a colon too.
bool IsBatchFile(const std::wstring& path);

// The command line that has the command interpreter at `interpreter` run
// the batch file with these arguments and nothing else: its own variables,
// delayed expansion and start-up commands off, and every argument that
// holds one of its operators, a blank or a separator in double quotes (and
// also quoted as the C runtime reads it, for a batch file that hands its
// arguments on). An argument that no quoting keeps from being read as
// more than text (a double quote, a percent sign, a line break or another
// control character) raises InvalidArgument, as does a batch path with a
// percent sign.
std::wstring BatchCommandLineOf(const std::wstring& interpreter, const std::wstring& batchFile,
                                const std::vector<std::wstring>& arguments);

}  // namespace corvane::win32
