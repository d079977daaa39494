#include "win32/dialog_template.h"

#include <cstddef>
#include <cstring>

namespace corvane::win32 {
namespace {

constexpr short kFontPoints = 8;
constexpr std::wstring_view kFontFace = L"MS Shell Dlg";

}  // namespace

DialogTemplate::DialogTemplate(DWORD style, short width, short height) {
  DLGTEMPLATE header{};
  header.style = style | DS_SETFONT;
  header.cx = width;
  header.cy = height;
  words_.resize(sizeof header / sizeof(WORD));
  std::memcpy(words_.data(), &header, sizeof header);
  words_.push_back(0);  // no menu
  words_.push_back(0);  // the predefined dialog class
  AddString(L"");       // the title is set when the dialog opens
  words_.push_back(static_cast<WORD>(kFontPoints));
  AddString(kFontFace);
}

void DialogTemplate::AddControl(std::wstring_view windowClass, WORD id, DWORD style, short x, short y, short width,
                                short height) {
  AlignToDword();
  DLGITEMTEMPLATE item{};
  item.style = style | WS_CHILD | WS_VISIBLE;
  item.x = x;
  item.y = y;
  item.cx = width;
  item.cy = height;
  item.id = id;
  const std::size_t at = words_.size();
  words_.resize(at + sizeof item / sizeof(WORD));
  std::memcpy(words_.data() + at, &item, sizeof item);
  AddString(windowClass);
  AddString(L"");       // the text is set when the dialog opens
  words_.push_back(0);  // no creation data
  // The count of controls lives in the header.
  WORD count = 0;
  std::memcpy(&count, reinterpret_cast<char*>(words_.data()) + offsetof(DLGTEMPLATE, cdit), sizeof count);
  ++count;
  std::memcpy(reinterpret_cast<char*>(words_.data()) + offsetof(DLGTEMPLATE, cdit), &count, sizeof count);
}

void DialogTemplate::AlignToDword() {
  if (words_.size() % 2 != 0) words_.push_back(0);
}

void DialogTemplate::AddString(std::wstring_view text) {
  words_.insert(words_.end(), text.begin(), text.end());
  words_.push_back(0);
}

}  // namespace corvane::win32
