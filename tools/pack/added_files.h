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

// One --add: the name that the file is packed under, and where it is read.
struct AddedFile {
  std::string name;  // as given, not yet checked
  std::string path;
};

// "NAME=PATH", or a PATH that is also the name. A packed name never holds
// "=", so the first one always separates them.
AddedFile SplitAdded(const std::string& argument);

// Each file as it is, under its name (UTF-8, "/" between folders, or "\" on
// Windows; "." folders and repeated "/" dropped) in the runner's code page.
// Raises AddRefused for a name that is not plain or is given twice, a file
// that is missing, a folder or unreadable, and for more files or bytes than
// a program may hold; the message names the argument as given.
std::vector<layout::FileToPack> ReadAddedFiles(const std::vector<std::string>& arguments);

}  // namespace corvane::pack
