// The web runner's own "file": the program's bytes, which the page holds
// base64-encoded and the runner's script decodes once (web/page.js). A page
// has no file system of its own, so there is no path to it.
#include <emscripten.h>

#include <string>

#include "core/error.h"
#include "os/own_executable.h"

namespace corvane {
namespace {

EM_JS(double, ProgramSize, (), { return Page.programBytes.length; });
EM_JS(void, CopyProgram, (char* target), { HEAPU8.set(Page.programBytes, target); });

class ProgramBytes : public ByteReader {
 public:
  ProgramBytes() : bytes_(static_cast<std::size_t>(ProgramSize()), '\0') { CopyProgram(bytes_.data()); }

  std::uint64_t Size() const override { return bytes_.size(); }
  void ReadAt(std::uint64_t offset, std::span<char> buffer) override {
    if (offset > bytes_.size() || buffer.size() > bytes_.size() - offset) throw Error(ErrorKind::FileNotFound);
    bytes_.copy(buffer.data(), buffer.size(), static_cast<std::size_t>(offset));
  }

 private:
  std::string bytes_;
};

}  // namespace

std::unique_ptr<ByteReader> OpenOwnExecutable() { return std::make_unique<ProgramBytes>(); }

std::filesystem::path OwnExecutablePath() { throw Error(ErrorKind::FileNotFound); }

}  // namespace corvane
