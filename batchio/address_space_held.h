// Address space kept from use while it lives; nothing is committed. Held
// while threads start under a limit on the address space (ulimit -v), and
// given up before they work, so that the last thread to start does not take
// the room the others need for their own memory. Header-only, so the Python
// module holds it the same way without linking the scripting library.
#pragma once

#include <sys/mman.h>

#include <cstddef>

namespace batchio {

class AddressSpaceHeld {
 public:
  explicit AddressSpaceHeld(std::size_t bytes)
      : bytes_(bytes),
        at_(::mmap(nullptr, bytes, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0)) {}
  ~AddressSpaceHeld() { release(); }
  AddressSpaceHeld(const AddressSpaceHeld&) = delete;
  AddressSpaceHeld& operator=(const AddressSpaceHeld&) = delete;

  void release() {
    if (at_ != MAP_FAILED) ::munmap(at_, bytes_);
    at_ = MAP_FAILED;
  }

 private:
  std::size_t bytes_;
  void* at_;
};

// What both thread starters hold back.
inline constexpr std::size_t threadStartHeadroom = std::size_t{16} << 20;

}  // namespace batchio
