#include "os/linux/own_executable.h"

#include <array>
#include <fstream>
#include <system_error>

#include "core/error.h"
#include "os/linux/file_reader.h"

namespace corvane {
namespace {

// The kernel's name for the running executable; it stays valid even when the
// file has been renamed since the program started.
const std::filesystem::path kOwnExecutable = "/proc/self/exe";

}  // namespace

// Read to the end rather than by the size that stat gives: under valgrind
// /proc/self/exe opens the program but stats the tool.
std::string ReadWholeFile(const std::filesystem::path& path) {
  std::error_code error;
  if (!std::filesystem::is_regular_file(path, error)) throw Error(ErrorKind::FileNotFound);
  std::ifstream file(path, std::ios::binary);
  if (!file) throw Error(ErrorKind::FileNotFound);
  std::string bytes;
  std::array<char, 64 * 1024> chunk;
  while (file.read(chunk.data(), chunk.size()) || file.gcount() > 0) {
    bytes.append(chunk.data(), static_cast<std::size_t>(file.gcount()));
  }
  if (file.bad()) throw Error(ErrorKind::FileNotFound);
  return bytes;
}

std::unique_ptr<ByteReader> OpenOwnExecutable() { return std::make_unique<FileReader>(kOwnExecutable); }

std::filesystem::path OwnExecutablePath() {
  std::error_code error;
  auto path = std::filesystem::read_symlink(kOwnExecutable, error);
  if (error) throw Error(ErrorKind::FileNotFound);
  return path;
}

}  // namespace corvane
