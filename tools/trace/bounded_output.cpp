/*
 * Passes whole lines to the stream below until one would exceed the bound. xsputn and overflow
 * both feed Take, which gathers a line in pending_ and writes it once its line break arrives. A
 * last line without a line break stays in pending_; neither sync nor destruction writes it.
 */
#include "tools/trace/bounded_output.h"

#include <algorithm>

#include "core/shown_text.h"

namespace corvane {

bool BoundedOutput::Take(std::string_view bytes) {
  if (reached_) return false;
  while (!bytes.empty()) {
    const std::size_t end = bytes.find('\n');
    const std::size_t taken = end == std::string_view::npos ? bytes.size() : end + 1;
    // With a bound of 10, a first line of 6 bytes passes; a second would make 12 and is dropped,
    // with any part of it already pending.
    if (bound_ != 0 && passed_ + pending_.size() + taken > bound_) {
      reached_ = true;
      pending_.clear();
      return false;
    }
    pending_.append(bytes.substr(0, taken));
    bytes.remove_prefix(taken);
    if (end != std::string_view::npos) {
      below_.write(pending_.data(), static_cast<std::streamsize>(pending_.size()));
      passed_ += pending_.size();
      pending_.clear();
    }
  }
  return true;
}

// Returns 0 when the bound falls within the bytes, even if earlier lines among them were already
// passed on.
std::streamsize BoundedOutput::xsputn(const char* bytes, std::streamsize count) {
  return Take(std::string_view(bytes, static_cast<std::size_t>(count))) ? count : 0;
}

BoundedOutput::int_type BoundedOutput::overflow(int_type c) {
  if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
  const char byte = traits_type::to_char_type(c);
  return Take(std::string_view(&byte, 1)) ? c : traits_type::eof();
}

int BoundedOutput::sync() { return below_.flush() ? 0 : -1; }

void WriteLiteral(std::ostream& out, std::string_view text) {
  constexpr std::size_t kPiece = 64 * 1024;
  out << '"';
  // The last piece is shorter: 70,000 bytes go out as 65,536 and 4,464.
  for (std::size_t at = 0; at < text.size() && out; at += kPiece) out << LiteralInside(text.substr(at, kPiece));
  out << '"';
}

}  // namespace corvane
