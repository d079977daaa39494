#include "os/own_executable.h"

#include <fstream>
#include <system_error>

#include "core/error.h"

namespace corvane {

std::string ReadWholeFile(const std::filesystem::path& path) {
  std::error_code error;
  if (!std::filesystem::is_regular_file(path, error)) throw Error(ErrorKind::FileNotFound);
  const auto size = std::filesystem::file_size(path, error);
  if (error) throw Error(ErrorKind::FileNotFound);

  std::ifstream file(path, std::ios::binary);
  if (!file) throw Error(ErrorKind::FileNotFound);
  std::string bytes(size, '\0');
  file.read(bytes.data(), static_cast<std::streamsize>(size));
  if (static_cast<std::uintmax_t>(file.gcount()) != size) throw Error(ErrorKind::FileNotFound);
  return bytes;
}

}  // namespace corvane
