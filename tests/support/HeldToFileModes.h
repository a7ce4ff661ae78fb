// Holds the calling thread to the file modes, also when it runs as root: the capabilities
// that let root read, write and search what its modes forbid are dropped from the thread's
// effective set while the object lives.
#pragma once

#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace vrel::test {

class HeldToFileModes {
 public:
  HeldToFileModes() {
    if (syscall(SYS_capget, &header_, saved_) != 0) return;
    __user_cap_data_struct dropped[2] = {saved_[0], saved_[1]};
    dropped[0].effective &= ~((1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH));
    changed_ = syscall(SYS_capset, &header_, dropped) == 0;
  }
  ~HeldToFileModes() {
    if (changed_) syscall(SYS_capset, &header_, saved_);
  }
  HeldToFileModes(const HeldToFileModes&) = delete;
  HeldToFileModes& operator=(const HeldToFileModes&) = delete;

 private:
  __user_cap_header_struct header_{_LINUX_CAPABILITY_VERSION_3, 0};
  __user_cap_data_struct saved_[2]{};
  bool changed_ = false;
};

}  // namespace vrel::test
