// The native message box, owned by the run window.
#pragma once

#include "win32/windows_api.h"

#include <optional>
#include <string>

#include "platform/dialogs.h"

namespace corvane::win32 {

// `type` holds the MB_ flags of the buttons, the icon and the default button;
// `closable`, whether the box's frame may close it (a close that arrives for
// a box without one is ignored). Nothing when the box was closed through its
// frame, or when no box could be shown.
std::optional<MessageBoxButton> ShowMessageBox(HWND owner, const std::string& text, UINT type,
                                               const std::string& title, bool closable);

}  // namespace corvane::win32
