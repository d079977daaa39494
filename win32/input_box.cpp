/*
 * Asks for one line of text in a modal dialog built in memory. ShowInputBox puts the converted
 * texts into an InputBoxState on its stack and hands its address to the dialog, whose procedure
 * fills the controls from it and, on OK, writes the edited text back. The state may live on the
 * stack because the dialog call returns only once the dialog is closed.
 */
#include "win32/input_box.h"

#include "win32/dialog_template.h"
#include "win32/wide_text.h"
#include "win32/windows_api.h"

namespace corvane::win32 {
namespace {

constexpr WORD kPromptId = 100;
constexpr WORD kAnswerId = 101;

// What the dialog is opened with, and what it gives back.
struct InputBoxState {
  std::wstring prompt;
  std::wstring title;
  std::wstring answer;
};

DialogTemplate InputBoxTemplate() {
  DialogTemplate dialog(DS_MODALFRAME | DS_CENTER | WS_POPUP | WS_CAPTION | WS_SYSMENU, 240, 98);
  // SS_NOPREFIX shows an ampersand in the prompt as it is, instead of underlining the next letter.
  dialog.AddControl(L"STATIC", kPromptId, SS_LEFT | SS_NOPREFIX, 7, 7, 170, 64);
  dialog.AddControl(L"BUTTON", IDOK, BS_DEFPUSHBUTTON | WS_TABSTOP, 183, 7, 50, 14);
  dialog.AddControl(L"BUTTON", IDCANCEL, BS_PUSHBUTTON | WS_TABSTOP, 183, 25, 50, 14);
  dialog.AddControl(L"EDIT", kAnswerId, ES_LEFT | ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP, 7, 78, 226, 13);
  return dialog;
}

std::wstring ItemText(HWND dialog, int id) {
  const HWND item = GetDlgItem(dialog, id);
  // The extra unit makes room for the terminator that GetWindowTextW writes; the resize below
  // drops it again and keeps just the units copied.
  std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(item)) + 1, L'\0');
  text.resize(static_cast<std::size_t>(GetWindowTextW(item, text.data(), static_cast<int>(text.size()))));
  return text;
}

BOOL OnInitDialog(HWND dialog, InputBoxState& state) {
  SetWindowTextW(dialog, state.title.c_str());
  SetDlgItemTextW(dialog, kPromptId, state.prompt.c_str());
  SetDlgItemTextW(dialog, IDOK, L"OK");
  SetDlgItemTextW(dialog, IDCANCEL, L"Cancel");
  const HWND answer = GetDlgItem(dialog, kAnswerId);
  // Zero lifts the edit control's default length limit.
  Edit_LimitText(answer, 0);
  SetWindowTextW(answer, state.answer.c_str());
  // Typing replaces the default answer.
  Edit_SetSel(answer, 0, -1);
  // Without this and the FALSE below, the dialog manager would focus the first tab stop, which is
  // the OK button.
  SetFocus(answer);
  return FALSE;  // the focus is set here
}

void OnCommand(HWND dialog, InputBoxState& state, int id) {
  if (id == IDOK) {
    // The text has to be read while the edit control still exists, so before the dialog ends.
    state.answer = ItemText(dialog, kAnswerId);
    EndDialog(dialog, IDOK);
  } else if (id == IDCANCEL) {
    EndDialog(dialog, IDCANCEL);
  }
}

INT_PTR CALLBACK InputBoxProcedure(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_INITDIALOG) {
    SetWindowLongPtrW(dialog, DWLP_USER, lParam);
    return OnInitDialog(dialog, *reinterpret_cast<InputBoxState*>(lParam));
  }
  auto* state = reinterpret_cast<InputBoxState*>(GetWindowLongPtrW(dialog, DWLP_USER));
  // Messages such as WM_SETFONT arrive before WM_INITDIALOG has stored the state.
  if (!state) return FALSE;
  switch (message) {
    case WM_COMMAND:
      OnCommand(dialog, *state, LOWORD(wParam));
      return TRUE;
    default:
      return FALSE;
  }
}

}  // namespace

std::string ShowInputBox(HWND owner, const std::string& prompt, const std::string& title,
                         const std::string& defaultAnswer) {
  InputBoxState state{Wide(prompt), Wide(title), Wide(defaultAnswer)};
  const DialogTemplate dialog = InputBoxTemplate();
  const INT_PTR result = DialogBoxIndirectParamW(GetModuleHandleW(nullptr), dialog.get(), owner, InputBoxProcedure,
                                                 reinterpret_cast<LPARAM>(&state));
  // A dialog that could not be opened gives 0 or -1, and so the empty text too.
  if (result != IDOK) return {};
  return Narrow(state.answer);
}

}  // namespace corvane::win32
