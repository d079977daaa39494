// The native message box, owned by the run window.
#pragma once

#include "win32/windows_api.h"

#include <optional>
#include <string>

#include "platform/dialogs.h"

namespace corvane::win32 {

// `type` holds the MB_ flags of the buttons, the icon and the default button.
// Nothing when no box could be shown.
std::optional<MessageBoxButton> ShowMessageBox(HWND owner, const std::string& text, UINT type,
                                               const std::string& title);

}  // namespace corvane::win32
