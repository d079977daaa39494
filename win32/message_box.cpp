#include "win32/message_box.h"

#include <cwchar>
#include <iterator>

#include "win32/wide_text.h"

namespace corvane::win32 {
namespace {

// The box that is open, watched from its creation on: the system box
// answers a close through its frame as it answers Escape, so the close is
// seen here on its way. One box is open at a time, on the one thread.
struct WatchedBox {
  HWND owner = nullptr;
  bool closable = true;
  HWND box = nullptr;
  WNDPROC original = nullptr;
  bool closedThroughFrame = false;
};
WatchedBox* gWatched = nullptr;

LRESULT CALLBACK BoxProcedure(HWND box, UINT message, WPARAM wParam, LPARAM lParam) {
  WatchedBox& watched = *gWatched;
  if (message == WM_CLOSE) {
    if (!watched.closable) return 0;
    watched.closedThroughFrame = true;
  }
  return CallWindowProcW(watched.original, box, message, wParam, lParam);
}

bool IsDialog(HWND window) {
  wchar_t name[16] = {};
  GetClassNameW(window, name, static_cast<int>(std::size(name)));
  return std::wcscmp(name, L"#32770") == 0;
}

// Takes the first dialog that the owner gets: the message box.
LRESULT CALLBACK WatchCreation(int code, WPARAM wParam, LPARAM lParam) {
  if (code == HCBT_CREATEWND && gWatched && !gWatched->box) {
    const HWND window = reinterpret_cast<HWND>(wParam);
    const auto* creation = reinterpret_cast<const CBT_CREATEWNDW*>(lParam);
    if (creation->lpcs->hwndParent == gWatched->owner && IsDialog(window)) {
      gWatched->box = window;
      gWatched->original = reinterpret_cast<WNDPROC>(
          SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(BoxProcedure)));
    }
  }
  return CallNextHookEx(nullptr, code, wParam, lParam);
}

// Watches the box for as long as it is open.
class Watch {
 public:
  Watch(WatchedBox& box)
      : hook_(SetWindowsHookExW(WH_CBT, WatchCreation, nullptr, GetCurrentThreadId())) {
    gWatched = &box;
  }
  ~Watch() {
    if (hook_) UnhookWindowsHookEx(hook_);
    gWatched = nullptr;
  }
  Watch(const Watch&) = delete;
  Watch& operator=(const Watch&) = delete;

 private:
  HHOOK hook_;
};

}  // namespace

std::optional<MessageBoxButton> ShowMessageBox(HWND owner, const std::string& text, UINT type,
                                               const std::string& title, bool closable) {
  const std::wstring wideText = Wide(text);
  const std::wstring wideTitle = Wide(title);
  WatchedBox watched{owner, closable};
  int answer = 0;
  {
    const Watch watch(watched);
    answer = MessageBoxW(owner, wideText.c_str(), wideTitle.c_str(), type);
  }
  if (answer == 0 || watched.closedThroughFrame) return std::nullopt;
  // The box's answers are numbered as MessageBoxButton numbers them.
  return static_cast<MessageBoxButton>(answer);
}

}  // namespace corvane::win32
