// The files that --add names, read and checked before anything is written.
#pragma once

#include <stdexcept>
#include <string>
#include <vector>

#include "startup/packed_files_writer.h"

namespace corvane::pack {

// Why the files cannot be packed; the message names the file.
class AddRefused : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Each file as it is, under its name as given (UTF-8, "/" between folders,
// or "\" on Windows) in the runner's code page. Raises AddRefused for a name
// that is not plain or is given twice, a file that is missing, a folder or
// unreadable, and for more files or bytes than a program may hold.
std::vector<layout::FileToPack> ReadAddedFiles(const std::vector<std::string>& names);

}  // namespace corvane::pack
