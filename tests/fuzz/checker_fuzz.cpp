// The checker on arbitrary script bytes, as the packer hands them over: it
// never crashes, and every warning names a place in the script.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "tools/check/checker.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view packed(reinterpret_cast<const char*>(data), size);
  int lastLine = 1;
  for (const auto& warning : corvane::check::CheckScript(packed)) {
    if (warning.line < 1 || warning.column < 1 || warning.text.empty() || warning.line < lastLine) {
      std::fprintf(stderr, "warning out of place: %d:%d: %s\n", warning.line, warning.column, warning.text.c_str());
      std::abort();
    }
    lastLine = warning.line;
  }
  return 0;
}
