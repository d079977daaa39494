// The text functions: the only entries with a result. They change neither
// the window nor any variable. Each stores its result in place, into the
// value it is given, after its last read and check.
#pragma once

#include "core/argument_list.h"
#include "core/value.h"
#include "platform/platform.h"

namespace corvane::commands {

void Mid(const ArgumentList& args, Platform& platform, Value& result);
void LCase(const ArgumentList& args, Platform& platform, Value& result);
void UCase(const ArgumentList& args, Platform& platform, Value& result);
void InStr(const ArgumentList& args, Platform& platform, Value& result);
void Len(const ArgumentList& args, Platform& platform, Value& result);
void Chr(const ArgumentList& args, Platform& platform, Value& result);
void Asc(const ArgumentList& args, Platform& platform, Value& result);
void Reverse(const ArgumentList& args, Platform& platform, Value& result);

}  // namespace corvane::commands
