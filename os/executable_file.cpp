/*
 * Hands bytes held whole to the streaming overload as one piece.
 */
#include "os/executable_file.h"

namespace corvane {

void WriteExecutableFile(const std::filesystem::path& target, std::string_view bytes) {
  WriteExecutableFile(target, [bytes](const WriteBytes& write) { write(bytes); });
}

}  // namespace corvane
