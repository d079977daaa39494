#include "qt/qt_program_starter.h"

#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QStringList>

#include "core/error.h"
#include "core/shell_words.h"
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
  // The words as every system's "shell" reads them; no shell sees the line.
  const std::vector<std::string> words = SplitShellWords(commandLine);
  if (words.empty() || words.front().empty()) throw Error(ErrorKind::InvalidArgument);
  const QString program = ProgramPath(ToQString(words.front()));
  QStringList arguments;
  for (std::size_t i = 1; i < words.size(); ++i) arguments.push_back(ToQString(words[i]));
  if (!QProcess::startDetached(program, arguments)) throw Error(ErrorKind::InvalidArgument);
}

}  // namespace corvane
