// The window commands: each reads its arguments in the order shown in its
// body and asks the run window, the dialogs or the program start to act.
#pragma once

#include "core/argument_list.h"
#include "core/value.h"
#include "platform/platform.h"

namespace corvane::commands {

Value Caption(const ArgumentList& args, Platform& platform);
Value Icon(const ArgumentList& args, Platform& platform);
Value Picture(const ArgumentList& args, Platform& platform);
Value CurrentX(const ArgumentList& args, Platform& platform);
Value CurrentY(const ArgumentList& args, Platform& platform);
Value ScaleHeight(const ArgumentList& args, Platform& platform);
Value ScaleWidth(const ArgumentList& args, Platform& platform);
Value ScaleTop(const ArgumentList& args, Platform& platform);
Value ScaleLeft(const ArgumentList& args, Platform& platform);
Value Show(const ArgumentList& args, Platform& platform);
Value Hide(const ArgumentList& args, Platform& platform);
Value View(const ArgumentList& args, Platform& platform);
Value DontView(const ArgumentList& args, Platform& platform);
// The user's answer as Text: the edited text on OK, the empty text on Cancel.
Value InputBox(const ArgumentList& args, Platform& platform);
// The button pressed as a Long, 1 OK to 7 No.
Value MsgBox(const ArgumentList& args, Platform& platform);
Value Line(const ArgumentList& args, Platform& platform);
Value Point(const ArgumentList& args, Platform& platform);
Value Cls(const ArgumentList& args, Platform& platform);
Value Font(const ArgumentList& args, Platform& platform);
Value FontBold(const ArgumentList& args, Platform& platform);
Value NoFontBold(const ArgumentList& args, Platform& platform);
Value FontItalic(const ArgumentList& args, Platform& platform);
Value NoFontItalic(const ArgumentList& args, Platform& platform);
Value FontUnderline(const ArgumentList& args, Platform& platform);
Value NoFontUnderline(const ArgumentList& args, Platform& platform);
Value FontSize(const ArgumentList& args, Platform& platform);
Value FontStrike(const ArgumentList& args, Platform& platform);
Value NoFontStrike(const ArgumentList& args, Platform& platform);
Value Shell(const ArgumentList& args, Platform& platform);
Value CreateTextbox(const ArgumentList& args, Platform& platform);
Value SelText(const ArgumentList& args, Platform& platform);

}  // namespace corvane::commands
