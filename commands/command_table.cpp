#include "commands/command_table.h"

#include <array>

#include "commands/text_functions.h"
#include "commands/window_commands.h"

namespace corvane {
namespace {

constexpr std::array<Command, 39> kCommands = {{
    {"caption", commands::Caption},
    {"icon", commands::Icon},
    {"picture", commands::Picture},
    {"currentx", commands::CurrentX},
    {"currenty", commands::CurrentY},
    {"scaleheight", commands::ScaleHeight},
    {"scalewidth", commands::ScaleWidth},
    {"scaletop", commands::ScaleTop},
    {"scaleleft", commands::ScaleLeft},
    {"show", commands::Show},
    {"hide", commands::Hide},
    {"view", commands::View},
    {"dontview", commands::DontView},
    {"inputbox", commands::InputBox},
    {"msgbox", commands::MsgBox},
    {"line", commands::Line},
    {"point", commands::Point},
    {"cls", commands::Cls},
    {"font", commands::Font},
    {"fontbold", commands::FontBold},
    {"nofontbold", commands::NoFontBold},
    {"fontitalic", commands::FontItalic},
    {"nofontitalic", commands::NoFontItalic},
    {"fontunderline", commands::FontUnderline},
    {"nofontunderline", commands::NoFontUnderline},
    {"fontsize", commands::FontSize},
    {"fontstrike", commands::FontStrike},
    {"nofontstrike", commands::NoFontStrike},
    {"shell", commands::Shell},
    {"create textbox", commands::CreateTextbox},
    {"seltext", commands::SelText},
    {"mid", commands::Mid},
    {"lcase", commands::LCase},
    {"ucase", commands::UCase},
    {"instr", commands::InStr},
    {"len", commands::Len},
    {"chr", commands::Chr},
    {"asc", commands::Asc},
    {"reverse", commands::Reverse},
}};

}  // namespace

std::span<const Command> CommandTable() { return kCommands; }

const Command* FindCommand(std::string_view lowerCaseName) {
  for (const Command& command : kCommands) {
    if (command.name == lowerCaseName) return &command;
  }
  return nullptr;
}

}  // namespace corvane
