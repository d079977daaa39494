// The text functions: the only entries with a result. They change neither
// the window nor any variable.
#pragma once

#include "core/argument_list.h"
#include "core/value.h"
#include "platform/platform.h"

namespace corvane::commands {

Value Mid(const ArgumentList& args, Platform& platform);
Value LCase(const ArgumentList& args, Platform& platform);
Value UCase(const ArgumentList& args, Platform& platform);
Value InStr(const ArgumentList& args, Platform& platform);
Value Len(const ArgumentList& args, Platform& platform);
Value Chr(const ArgumentList& args, Platform& platform);
Value Asc(const ArgumentList& args, Platform& platform);
Value Reverse(const ArgumentList& args, Platform& platform);

}  // namespace corvane::commands
