/*
 * Parses the command line first, so a refusal there comes before the constant "file not found".
 */
#include "web/web_program_starter.h"

#include "commands/command_line_words.h"
#include "core/error.h"

namespace corvane::web {

void WebProgramStarter::Start(const std::string& commandLine) {
  commands::CommandLineWords(commandLine);
  throw Error(ErrorKind::FileNotFound);
}

}  // namespace corvane::web
