/*
 * Collects output in a fixed buffer and hands it to C's stdout when the buffer fills or the stream
 * is flushed, remembering the first error number.
 */
#include "tools/pack/standard_output.h"

#include <cerrno>
#include <cstdio>

namespace corvane::pack {

int StandardOutput::overflow(int c) {
  if (!Drain()) return traits_type::eof();
  if (c == traits_type::eof()) return traits_type::not_eof(c);
  *pptr() = static_cast<char>(c);
  pbump(1);
  return c;
}

int StandardOutput::sync() {
  if (!Drain()) return -1;
  errno = 0;
  if (std::fflush(stdout) == 0) return 0;
  Fail(errno);
  return -1;
}

bool StandardOutput::Drain() {
  const auto count = static_cast<std::size_t>(pptr() - pbase());
  // Cleared first, so that a failure which sets no number is recorded as EIO and not as a stale
  // one.
  errno = 0;
  const bool written = count == 0 || std::fwrite(pbase(), 1, count, stdout) == count;
  if (!written) Fail(errno);
  setp(buffer_, buffer_ + sizeof buffer_);
  return written;
}

void StandardOutput::Fail(int code) {
  if (failure_ == 0) failure_ = code != 0 ? code : EIO;
}

}  // namespace corvane::pack
