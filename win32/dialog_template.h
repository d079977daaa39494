// A dialog template written in memory, as a resource compiler would write
// it, for dialogs that have no resource of their own.
#pragma once

#include "win32/windows_api.h"

#include <string_view>
#include <vector>

namespace corvane::win32 {

class DialogTemplate {
 public:
  // Positions and sizes are in dialog units; the font is the shell's dialog font.
  DialogTemplate(DWORD style, short width, short height);

  // A control of a predefined class ("BUTTON", "EDIT", "STATIC").
  void AddControl(std::wstring_view windowClass, WORD id, DWORD style, short x, short y, short width, short height);

  const DLGTEMPLATE* get() const { return reinterpret_cast<const DLGTEMPLATE*>(words_.data()); }

 private:
  void AlignToDword();
  void AddString(std::wstring_view text);

  std::vector<WORD> words_;
};

}  // namespace corvane::win32
