// A function of a Windows DLL that is loaded when it is first needed, so
// that start-up does not pay for the DLLs that most scripts never use (COM
// and the imaging component, the common controls).
#pragma once

#include "win32/windows_api.h"

namespace corvane::win32 {

// Null when the DLL or the function is not there. The DLL is taken from the
// system folder only, and stays loaded for the life of the program.
template <typename Function>
Function* LateFunction(const wchar_t* dll, const char* name) {
  const HMODULE module = LoadLibraryExW(dll, nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
  if (!module) return nullptr;
  return reinterpret_cast<Function*>(reinterpret_cast<void*>(GetProcAddress(module, name)));
}

}  // namespace corvane::win32
