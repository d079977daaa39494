// The input box: a prompt, an edit field that holds the default answer,
// selected, and OK and Cancel (Enter is OK, Escape is Cancel).
#pragma once

#include "win32/windows_api.h"

#include <string>

namespace corvane::win32 {

// Modal over `owner`. The edited text on OK, the empty text on Cancel; a
// character that the code page lacks comes back as "?".
std::string ShowInputBox(HWND owner, const std::string& prompt, const std::string& title,
                         const std::string& defaultAnswer);

}  // namespace corvane::win32
