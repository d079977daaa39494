/*
 * Ties the name of each script command to the function that carries it out, with the facts a
 * caller needs before running it: argument count, kind of result and effect. Window and dialog
 * commands are entered directly. A text function appears twice in its row, once wrapped in Giving
 * and once bare as the entry that stores in place, so both must name the same function. The
 * argument count must match what the function reads: Mid reads arguments 0 to 2, so its row says
 * 3. Rows with five values leave the in-place entry at its default.
 */
#include "commands/command_table.h"

#include "commands/text_functions.h"
#include "commands/window_commands.h"

namespace corvane::commands {
namespace {

using enum CommandResult;
using enum CommandEffect;

// The name, the entry, how many arguments the entry reads, what it gives,
// what it does that the order of the lines matters for, and for a text
// function the entry that stores in place.
constexpr Command kCommands[] = {
    {"caption",         Caption,          1, None, Other},
    {"icon",            Icon,             1, None, ReadsFile},
    {"picture",         Picture,          1, None, ReadsFile},
    {"currentx",        CurrentX,         1, None, Other},
    {"currenty",        CurrentY,         1, None, Other},
    {"scaleheight",     ScaleHeight,      1, None, Other},
    {"scalewidth",      ScaleWidth,       1, None, Other},
    {"scaletop",        ScaleTop,         1, None, Other},
    {"scaleleft",       ScaleLeft,        1, None, Other},
    {"show",            Show,             0, None, Shows},
    {"hide",            Hide,             0, None, Hides},
    {"view",            View,             0, None, Shows},
    {"dontview",        DontView,         0, None, Hides},
    {"inputbox",        InputBox,         3, Answer, Other},
    {"msgbox",          MsgBox,           3, Answer, Other},
    {"line",            Line,             4, None, Draws},
    {"point",           Point,            2, None, Draws},
    {"cls",             Cls,              0, None, Clears},
    {"font",            Font,             1, None, Other},
    {"fontbold",        FontBold,         0, None, Other},
    {"nofontbold",      NoFontBold,       0, None, Other},
    {"fontitalic",      FontItalic,       0, None, Other},
    {"nofontitalic",    NoFontItalic,     0, None, Other},
    {"fontunderline",   FontUnderline,    0, None, Other},
    {"nofontunderline", NoFontUnderline,  0, None, Other},
    {"fontsize",        FontSize,         1, None, Other},
    {"fontstrike",      FontStrike,       0, None, Other},
    {"nofontstrike",    NoFontStrike,     0, None, Other},
    {"shell",           Shell,            1, None, Other},
    {"create textbox",  CreateTextbox,    2, None, MakesBox},
    {"seltext",         SelText,          1, None, WritesBox},
    {"mid",             Giving<Mid>,      3, Computed, Other, Mid},
    {"lcase",           Giving<LCase>,    1, Computed, Other, LCase},
    {"ucase",           Giving<UCase>,    1, Computed, Other, UCase},
    {"instr",           Giving<InStr>,    3, Computed, Other, InStr},
    {"len",             Giving<Len>,      1, Computed, Other, Len},
    {"chr",             Giving<Chr>,      1, Computed, Other, Chr},
    {"asc",             Giving<Asc>,      1, Computed, Other, Asc},
    {"reverse",         Giving<Reverse>,  1, Computed, Other, Reverse},
};

}  // namespace

// The array is a compile-time constant with static storage, so it needs no set-up before the first
// call and lasts for the whole run. A new command needs only a row above; this function stays as
// it is.
CommandTable Table() { return kCommands; }

}  // namespace corvane::commands
