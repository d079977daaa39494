// The test program doubles as the program that "shell" starts: started as
// `TEST.exe --record FILE ARGS...`, it writes how it was started to FILE and
// ends, and the test reads that back.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace corvane::testing {

inline constexpr wchar_t kRecordOption[] = L"--record";

struct Started {
  bool minimised = false;           // shown minimised, as asked
  std::vector<std::wstring> words;  // its command line as its C runtime reads it
};

// When this process was started to record, records and gives true.
bool RecordIfAsked();

// What the recording at `file` says, once it is there (waiting for it).
std::optional<Started> WaitForRecord(const std::filesystem::path& file);

}  // namespace corvane::testing
