/*
 * Takes the length once, at opening: a file that shrinks before the read raises, and an empty one
 * gives an empty string.
 */
#include "os/read_whole_file.h"

#include "core/error.h"
#include "os/file_reader.h"

namespace corvane {

std::string ReadWholeFile(const std::filesystem::path& path) {
  FileReader file(path);
  std::string bytes(static_cast<std::size_t>(file.Size()), '\0');
  file.ReadAt(0, bytes);
  return bytes;
}

}  // namespace corvane
