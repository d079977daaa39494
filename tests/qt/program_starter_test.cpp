/*
 * Starts real programs through QtProgramStarter and judges those that run by the files they leave
 * in a temporary directory, which each test gets afresh. Start returns while the program may still
 * be running, so a test waits with WaitForFile before it looks at a result. A command line that
 * cannot be started raises an Error, and the fixture's ErrorOf turns that into a kind to compare.
 */
#include "qt/qt_program_starter.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

#include <optional>

#include "core/error.h"

namespace corvane {
namespace {

// Started programs run on their own; the test waits generously for what
// they leave behind and fails only if it never comes.
constexpr int kPatienceMs = 30000;

bool WaitForFile(const QString& path) {
  const QDeadlineTimer deadline(kPatienceMs);
  while (!QFileInfo::exists(path)) {
    if (deadline.hasExpired()) return false;
    QThread::msleep(20);
  }
  return true;
}

class ProgramStarter : public testing::Test {
 protected:
  QString In(const QString& name) const { return dir_.filePath(name); }
  std::string Quoted(const QString& name) const {
    return std::string("\"").append(In(name).toStdString()).append("\"");
  }

  // The kind of error raised, or nothing when none is.
  std::optional<ErrorKind> ErrorOf(const std::string& commandLine) {
    try {
      starter_.Start(commandLine);
    } catch (const Error& error) {
      return error.kind();
    }
    return std::nullopt;
  }

  QTemporaryDir dir_;
  QtProgramStarter starter_;
};

TEST_F(ProgramStarter, StartsTheProgramWithItsArguments) {
  QDir(dir_.path()).mkdir("with space");
  starter_.Start("/bin/touch " + Quoted("with space/made") + " " + In("second").toStdString());
  EXPECT_TRUE(WaitForFile(In("with space/made")));
  EXPECT_TRUE(WaitForFile(In("second")));
}

TEST_F(ProgramStarter, FindsABareNameOnThePath) {
  starter_.Start("touch " + Quoted("made"));
  EXPECT_TRUE(WaitForFile(In("made")));
}

TEST_F(ProgramStarter, DoesNotWaitForTheProgram) {
  // cp blocks until someone writes into the pipe, which only this test does,
  // after Start has returned.
  const QByteArray fifo = In("pipe").toLocal8Bit();
  ASSERT_EQ(mkfifo(fifo.constData(), 0600), 0);
  starter_.Start("/bin/cp " + Quoted("pipe") + " " + Quoted("copy"));
  const QDeadlineTimer deadline(kPatienceMs);
  int writer = -1;
  // With O_NONBLOCK, open fails as long as nobody reads the pipe, so it is tried again until the
  // deadline. A blocking open would hang for good if cp never came.
  while ((writer = open(fifo.constData(), O_WRONLY | O_NONBLOCK)) < 0 && !deadline.hasExpired()) {
    QThread::msleep(20);
  }
  ASSERT_GE(writer, 0) << "cp never opened the pipe";
  ASSERT_EQ(write(writer, "x", 1), 1);
  // Closing the only writing end gives cp its end of file, so that it can finish.
  close(writer);
  ASSERT_TRUE(WaitForFile(In("copy")));
}

TEST_F(ProgramStarter, GivesEveryWordAsOneArgumentAndAnEmptyOneToo) {
  // The started shell writes each argument it receives in brackets.
  const std::string out = In("out").toStdString();
  // Inside a quoted word a doubled quote stands for one quote, so the shell gets "$@" in its
  // script. The word "sh" after the script becomes $0, and the five words from "a" on are the
  // arguments printed. The output is written under another name and then moved, so the awaited
  // file appears only when it is complete.
  starter_.Start("/bin/sh -c \"printf '[%s]' \"\"$@\"\" > '" + out + ".part' && mv '" + out + ".part' '" + out +
                 "'\" sh a \"\" \"b  c\" \"say \"\"hi\"\"\" back\\slash");
  ASSERT_TRUE(WaitForFile(In("out")));
  QFile file(In("out"));
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  EXPECT_EQ(file.readAll().toStdString(), "[a][][b  c][say \"hi\"][back\\slash]");
}

TEST_F(ProgramStarter, NoShellReadsTheCommandLine) {
  // A shell would redirect into FILE; touch itself gets ">" as a file name.
  const QString before = QDir::currentPath();
  // The program inherits the current directory, so the relative names land in the temporary one.
  // It is set back at once, because that directory goes away with the test.
  QDir::setCurrent(dir_.path());
  starter_.Start("/bin/touch made > FILE");
  QDir::setCurrent(before);
  EXPECT_TRUE(WaitForFile(In(">")));
}

TEST_F(ProgramStarter, NoProgramAtThePathIsFileNotFound) {
  EXPECT_EQ(ErrorOf(In("nothere").toStdString()), ErrorKind::FileNotFound);
  EXPECT_EQ(ErrorOf("corvane-no-such-program --help"), ErrorKind::FileNotFound);
  EXPECT_EQ(ErrorOf(Quoted("no such") + " a b"), ErrorKind::FileNotFound);
}

TEST_F(ProgramStarter, WhatCannotBeStartedIsInvalidArgument) {
  QFile plain(In("plain"));
  ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
  plain.write("no program\n");
  plain.close();
  ASSERT_TRUE(plain.setPermissions(QFile::ReadOwner | QFile::WriteOwner));
  QFile notBinary(In("garbage"));
  ASSERT_TRUE(notBinary.open(QIODevice::WriteOnly));
  notBinary.write(QByteArray(64, '\x7f'));
  notBinary.close();
  ASSERT_TRUE(notBinary.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));

  // The strings with a NUL are given their lengths, since a plain literal would end at it. "plain"
  // lacks the execute permission; "garbage" has it, but holds nothing that the system can run.
  for (const std::string& commandLine :
       {std::string(""), std::string("   "), std::string("\"\""), std::string("/bin/true a\0b", 13),
        std::string("\0", 1), dir_.path().toStdString(),
        In("plain").toStdString(), In("garbage").toStdString()}) {
    EXPECT_EQ(ErrorOf(commandLine), ErrorKind::InvalidArgument) << "[" << commandLine << "]";
  }
}

}  // namespace
}  // namespace corvane
