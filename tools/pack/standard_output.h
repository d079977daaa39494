// Standard output for the packer's listings, traces and help: written through
// C's stdout, as std::cout is, but keeping the system's reason when a write
// fails, so that the failure can be told with it.
#pragma once

#include <cstddef>
#include <streambuf>

namespace corvane::pack {

class StandardOutput : public std::streambuf {
 public:
  StandardOutput() { setp(buffer_, buffer_ + sizeof buffer_); }

  // The error number of the first write that failed; 0 while none has.
  int failure() const { return failure_; }

 protected:
  int overflow(int c) override;
  int sync() override;

 private:
  bool Drain();
  void Fail(int code);

  char buffer_[4096];
  int failure_ = 0;
};

}  // namespace corvane::pack
