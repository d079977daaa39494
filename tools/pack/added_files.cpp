#include "tools/pack/added_files.h"

#include <algorithm>
#include <filesystem>
#include <set>
#include <string_view>

#include "core/error.h"
#include "os/file_reader.h"
#include "os/read_whole_file.h"
#include "startup/packed_files.h"
#include "tools/pack/options.h"
#include "tools/script_text/script_text.h"

namespace corvane::pack {
namespace {

namespace fs = std::filesystem;

[[noreturn]] void Refuse(const std::string& name, const std::string& reason) {
  throw AddRefused("cannot add " + name + ": " + reason);
}

// On Windows a folder is written with "\" as often as with "/", and a name
// may start with a drive; the runner's lookup takes "\" as "/" already.
bool StartsWithDrive(const std::string& name) {
  return kOwnSystem == "windows" && name.size() >= 2 && name[1] == ':';
}

std::string WithSlashes(std::string name) {
  if (kOwnSystem == "windows") std::replace(name.begin(), name.end(), '\\', '/');
  return name;
}

// The name without "." folders and repeated "/", as a shell user writes
// "./sky.png" for "sky.png"; an absolute name stays absolute.
std::string Normalised(std::string_view name) {
  std::string normal = name.starts_with('/') ? "/" : "";
  for (std::size_t start = 0; start <= name.size();) {
    const std::size_t end = std::min(name.find('/', start), name.size());
    const std::string_view part = name.substr(start, end - start);
    if (!part.empty() && part != ".") {
      if (!normal.empty() && normal.back() != '/') normal += '/';
      normal += part;
    }
    start = end + 1;
  }
  return normal;
}

// The name as the runner's text: the script's names are in the code page too.
std::string StoredName(const std::string& argument) {
  const AddedFile added = SplitAdded(argument);
  // A file that lies elsewhere is packed under a name of its own.
  const bool named = added.name.size() < argument.size();
  const std::string hint = named ? "" : "; give the name that the script uses with --add NAME=PATH";
  if (StartsWithDrive(added.name)) Refuse(argument, "the name starts with a drive" + hint);
  std::string stored;
  try {
    stored = script_text::ToCodePage(Normalised(WithSlashes(added.name)));
  } catch (const script_text::TextError& error) {
    Refuse(argument, error.what());
  }
  if (const auto why = layout::WhyNotPlain(stored)) Refuse(argument, *why + hint);
  return stored;
}

bool IsWithin(const fs::path& path, const fs::path& folder) {
  const auto [stop, rest] = std::mismatch(folder.begin(), folder.end(), path.begin(), path.end());
  return stop == folder.end();
}

// A link in a folder of pictures may lead to any file, a secret among them,
// that would then travel inside the program: a file is packed where its
// name leads only when that lies in the folder it is named from (the
// current folder for a relative path, the path's own folder for a full
// one), or when the path itself leads out of it.
void RefuseLinkLeadingOut(const std::string& name, const fs::path& path) {
  std::error_code error;
  const fs::path folder = path.is_absolute() ? path.parent_path() : fs::current_path(error);
  const fs::path written = fs::absolute(path, error).lexically_normal();
  if (error || !IsWithin(written, folder.lexically_normal())) return;
  std::error_code unresolved;
  const fs::path leadsTo = fs::canonical(path, unresolved);
  const fs::path realFolder = fs::canonical(folder, error);
  if (unresolved || error || IsWithin(leadsTo, realFolder)) return;
  Refuse(name, "it is a symbolic link that leads out of the folder it is added from, to " + leadsTo.string() +
                   "; give that path itself to pack the file it leads to");
}

std::uintmax_t SizeOf(const std::string& argument) {
  const std::string path = SplitAdded(argument).path;
  if (path.empty()) Refuse(argument, "no file is named after \"=\"");
  std::error_code error;
  const auto status = fs::status(path, error);
  if (fs::exists(status) && !fs::is_regular_file(status) && !fs::is_directory(status)) {
    Refuse(argument, "it is no regular file");
  }
  // A missing file and a folder are opened too, for the system's reason.
  try {
    return FileReader(path).Size();
  } catch (const Error& failure) {
    Refuse(argument, failure.reason());
  }
}

}  // namespace

AddedFile SplitAdded(const std::string& argument) {
  const std::size_t equals = argument.find('=');
  if (equals == std::string::npos) return {argument, argument};
  return {argument.substr(0, equals), argument.substr(equals + 1)};
}

std::vector<layout::FileToPack> ReadAddedFiles(const std::vector<std::string>& names) {
  if (names.size() > layout::kMaxFiles) {
    throw AddRefused("cannot add " + std::to_string(names.size()) + " files: a program holds at most " +
                     std::to_string(layout::kMaxFiles));
  }
  std::set<std::string> stored;
  for (const auto& name : names) {
    if (!stored.insert(StoredName(name)).second) Refuse(name, "it is added twice");
  }
  std::uintmax_t total = 0;
  for (const auto& name : names) {
    total += SizeOf(name);
    RefuseLinkLeadingOut(name, SplitAdded(name).path);
  }
  if (total > layout::kMaxPackedTotal) {
    throw AddRefused("cannot add the files: together they are " + std::to_string(total) +
                     " bytes, more than the 64 MiB (" + std::to_string(layout::kMaxPackedTotal) +
                     " bytes) that a program may hold");
  }
  std::vector<layout::FileToPack> files;
  std::uintmax_t read = 0;
  for (const auto& name : names) {
    try {
      files.push_back({StoredName(name), ReadWholeFile(SplitAdded(name).path)});
    } catch (const Error& failure) {
      Refuse(name, failure.reason());
    }
    // A file that grew since its size was taken.
    read += files.back().bytes.size();
    if (read > layout::kMaxPackedTotal) Refuse(name, "it grew while it was read, past what a program may hold");
  }
  return files;
}

}  // namespace corvane::pack
