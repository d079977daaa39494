/*
 * Splits a command line into words and launches the first as a program with the rest as its
 * arguments.
 */
#include "qt/qt_program_starter.h"

#include <QProcess>
#include <QStringList>

#include "commands/command_line_words.h"
#include "core/error.h"
#include "os/program_path.h"
#include "qt/text_conversion.h"

namespace corvane {

void QtProgramStarter::Start(const std::string& commandLine) {
  const std::vector<std::string> words = commands::CommandLineWords(commandLine);
  const QString program = QString::fromStdString(ProgramPath(words.front()).string());
  QStringList arguments;
  // Starts at 1 because QProcess itself passes the program as argument 0.
  for (std::size_t i = 1; i < words.size(); ++i) arguments.append(ToQString(words[i]));
  // Only a failed start throws; the program's later exit status is not seen.
  if (!QProcess::startDetached(program, arguments)) throw Error(ErrorKind::InvalidArgument);
}

}  // namespace corvane
