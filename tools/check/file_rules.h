// The rule for the files that "picture" and "icon" name: a quoted name of a
// file that is not packed into the program is read from whatever folder the
// program is started in.
#pragma once

#include <set>
#include <string>

#include "tools/check/findings.h"
#include "tools/check/script_view.h"

namespace corvane::check {

// packedNames: the names of the files packed into the program, "/" between
// folders; scriptFolder: the script's folder as the packer was given it.
// The advice is an --add that works from the folder the packer runs in, for
// a file that lies beside the script.
void CheckUnpackedFiles(const ScriptView& script, const std::set<std::string>& packedNames,
                        const std::string& scriptFolder, Findings& findings);

}  // namespace corvane::check
