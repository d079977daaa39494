// The trace's output, bounded: a script that writes long texts or loops for
// ever fills no disk. Whole lines pass to the stream below; the first line
// that would take the output past its bound is dropped, and so is all that
// follows, and the stream above fails from then on.
#pragma once

#include <cstdint>
#include <ostream>
#include <streambuf>
#include <string>
#include <string_view>

namespace corvane {

class BoundedOutput : public std::streambuf {
 public:
  // bound: how many bytes pass at most; 0 for no bound.
  BoundedOutput(std::ostream& below, std::uint64_t bound) : below_(below), bound_(bound) {}

  // True once a line was dropped.
  bool reached() const { return reached_; }

 protected:
  std::streamsize xsputn(const char* bytes, std::streamsize count) override;
  int_type overflow(int_type c) override;
  int sync() override;

 private:
  bool Take(std::string_view bytes);

  std::ostream& below_;
  std::uint64_t bound_;
  std::uint64_t passed_ = 0;
  // The line begun and not yet ended: at most what the bound has left.
  std::string pending_;
  bool reached_ = false;
};

// The text as Literal writes it, in pieces, so that a long text is never
// held a second time; the writing stops when the stream fails.
void WriteLiteral(std::ostream& out, std::string_view text);

}  // namespace corvane
