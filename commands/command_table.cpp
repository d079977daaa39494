#include "commands/command_table.h"

#include "commands/text_functions.h"
#include "commands/window_commands.h"

namespace corvane::commands {
namespace {

using enum CommandResult;

// The name, the entry, how many arguments the entry reads, what it gives.
constexpr Command kCommands[] = {
    {"caption",         Caption,          1, None},
    {"icon",            Icon,             1, None},
    {"picture",         Picture,          1, None},
    {"currentx",        CurrentX,         1, None},
    {"currenty",        CurrentY,         1, None},
    {"scaleheight",     ScaleHeight,      1, None},
    {"scalewidth",      ScaleWidth,       1, None},
    {"scaletop",        ScaleTop,         1, None},
    {"scaleleft",       ScaleLeft,        1, None},
    {"show",            Show,             0, None},
    {"hide",            Hide,             0, None},
    {"view",            View,             0, None},
    {"dontview",        DontView,         0, None},
    {"inputbox",        InputBox,         3, Answer},
    {"msgbox",          MsgBox,           3, Answer},
    {"line",            Line,             4, None},
    {"point",           Point,            2, None},
    {"cls",             Cls,              0, None},
    {"font",            Font,             1, None},
    {"fontbold",        FontBold,         0, None},
    {"nofontbold",      NoFontBold,       0, None},
    {"fontitalic",      FontItalic,       0, None},
    {"nofontitalic",    NoFontItalic,     0, None},
    {"fontunderline",   FontUnderline,    0, None},
    {"nofontunderline", NoFontUnderline,  0, None},
    {"fontsize",        FontSize,         1, None},
    {"fontstrike",      FontStrike,       0, None},
    {"nofontstrike",    NoFontStrike,     0, None},
    {"shell",           Shell,            1, None},
    {"create textbox",  CreateTextbox,    2, None},
    {"seltext",         SelText,          1, None},
    {"mid",             Mid,              3, Computed},
    {"lcase",           LCase,            1, Computed},
    {"ucase",           UCase,            1, Computed},
    {"instr",           InStr,            3, Computed},
    {"len",             Len,              1, Computed},
    {"chr",             Chr,              1, Computed},
    {"asc",             Asc,              1, Computed},
    {"reverse",         Reverse,          1, Computed},
};

}  // namespace

CommandTable Table() { return kCommands; }

}  // namespace corvane::commands
