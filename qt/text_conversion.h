// The engine's 8-bit texts and Qt's Unicode strings meet only here, through
// the runner's code page.
#pragma once

#include <QString>
#include <string>

namespace corvane {

QString ToQString(const std::string& text);

// A character that the code page cannot hold becomes "?".
std::string FromQString(const QString& text);

}  // namespace corvane
