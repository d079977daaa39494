// A web program: one page that holds the web runner and, base64-encoded in
// one element, the program's bytes in the layout of every other system (the
// runner's stamp in place of its image, the marker, the script window, the
// packed files and their footer). A page cannot hold raw bytes, and one
// opened from a file cannot read itself.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace corvane::pack {

// A web runner's file holds its stamp as a comment on the first line, then
// the runner's script. The stamp stands for its image in the program's bytes.
std::string WebRunnerStamp(std::string_view runner);

// The page for the program's bytes, with the runner's script in it.
std::string WebPage(std::string_view runner, std::string_view programBytes);

// The program's bytes that a page holds; nothing when it is no web program.
std::optional<std::string> ProgramBytesOfPage(std::string_view page);

}  // namespace corvane::pack
