#include "qt/qt_program_starter.h"

#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QStringList>

#include "commands/command_line_words.h"
#include "core/error.h"
#include "qt/text_conversion.h"

namespace corvane {
namespace {

// A name with a "/" is a path, taken as it stands; a bare name is looked up
// on PATH as the system's own program start does.
QString ProgramPath(const QString& program) {
  if (!program.contains('/')) {
    QString found = QStandardPaths::findExecutable(program);
    if (found.isEmpty()) throw Error(ErrorKind::FileNotFound);
    return found;
  }
  const QFileInfo info(program);
  if (!info.exists()) throw Error(ErrorKind::FileNotFound);
  if (!info.isFile() || !info.isExecutable()) throw Error(ErrorKind::InvalidArgument);
  return program;
}

}  // namespace

void QtProgramStarter::Start(const std::string& commandLine) {
  QStringList words;
  for (const std::string& word : commands::CommandLineWords(commandLine)) words.append(ToQString(word));
  const QString program = ProgramPath(words.takeFirst());
  if (!QProcess::startDetached(program, words)) throw Error(ErrorKind::InvalidArgument);
}

}  // namespace corvane
