// The system's own message box as the run window shows it: its buttons, left
// to right, in the order that the style word names them, and the default.
#include "win32/windows_api.h"
#include <gtest/gtest.h>

#include <algorithm>
#include <cwchar>
#include <string>
#include <vector>

#include "win32/win32_window.h"
#include "window/frm_run.h"
#include "window/window_dialogs.h"

namespace corvane::win32 {
namespace {

// A button of the open box, as it is shown.
struct ShownButton {
  int left = 0;
  std::wstring text;
  bool isDefault = false;
};

// The box that is open on this thread.
HWND OpenBox() {
  HWND found = nullptr;
  EnumThreadWindows(
      GetCurrentThreadId(),
      [](HWND window, LPARAM into) -> BOOL {
        wchar_t name[16] = {};
        GetClassNameW(window, name, 16);
        if (std::wcscmp(name, L"#32770") != 0 || !IsWindowVisible(window)) return TRUE;
        *reinterpret_cast<HWND*>(into) = window;
        return FALSE;
      },
      reinterpret_cast<LPARAM>(&found));
  return found;
}

std::vector<ShownButton> ButtonsOf(HWND box) {
  std::vector<ShownButton> buttons;
  for (HWND child = GetWindow(box, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
    wchar_t name[16] = {};
    GetClassNameW(child, name, 16);
    if (_wcsicmp(name, L"Button") != 0 || !IsWindowVisible(child)) continue;
    RECT place{};
    GetWindowRect(child, &place);
    std::wstring text(64, L'\0');
    text.resize(static_cast<std::size_t>(GetWindowTextW(child, text.data(), static_cast<int>(text.size()))));
    std::erase(text, L'&');
    const bool isDefault = (GetWindowLongW(child, GWL_STYLE) & 0xF) == BS_DEFPUSHBUTTON;
    buttons.push_back({place.left, text, isDefault});
  }
  std::ranges::sort(buttons, {}, &ShownButton::left);
  return buttons;
}

// What the open box shows, read from inside its own message loop; then one
// of its buttons is clicked.
std::vector<ShownButton> gSeen;

void CALLBACK ReadAndAnswer(HWND, UINT, UINT_PTR timer, DWORD) {
  const HWND box = OpenBox();
  if (!box) return;
  KillTimer(nullptr, timer);
  gSeen = ButtonsOf(box);
  for (HWND child = GetWindow(box, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
    wchar_t name[16] = {};
    GetClassNameW(child, name, 16);
    if (_wcsicmp(name, L"Button") == 0 && IsWindowVisible(child)) {
      PostMessageW(box, WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(child), BN_CLICKED), reinterpret_cast<LPARAM>(child));
      return;
    }
  }
}

struct OrderCase {
  int32_t style;
  std::vector<std::wstring> buttons;  // left to right
  std::wstring defaultButton;
};

TEST(MessageBox, ShowsTheButtonsInTheStylesOrderWithItsDefault) {
  Win32Window backend(GetModuleHandleW(nullptr));
  frmRun window(backend);
  WindowDialogs dialogs(backend, window);
  const OrderCase cases[] = {
      {0, {L"OK"}, L"OK"},
      {1, {L"OK", L"Cancel"}, L"OK"},
      {2, {L"Abort", L"Retry", L"Ignore"}, L"Abort"},
      {3 + 256, {L"Yes", L"No", L"Cancel"}, L"No"},
      {4 + 32, {L"Yes", L"No"}, L"Yes"},
      {5 + 256, {L"Retry", L"Cancel"}, L"Cancel"},
  };
  for (const OrderCase& c : cases) {
    SCOPED_TRACE(c.style);
    gSeen.clear();
    const UINT_PTR timer = SetTimer(nullptr, 0, 20, ReadAndAnswer);
    dialogs.MessageBox("Go on?", c.style, "Ask");
    KillTimer(nullptr, timer);
    std::vector<std::wstring> texts;
    std::wstring defaultButton;
    for (const ShownButton& button : gSeen) {
      texts.push_back(button.text);
      if (button.isDefault) defaultButton = button.text;
    }
    EXPECT_EQ(texts, c.buttons);
    EXPECT_EQ(defaultButton, c.defaultButton);
  }
}

}  // namespace
}  // namespace corvane::win32
