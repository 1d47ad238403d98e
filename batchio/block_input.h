// A reader's input taken a block at a time, so that the thread finding
// where cases end looks at bytes in memory (memchr, a tight loop) instead
// of calling into the stream for every byte. A block holds what the stream
// has ready: on a pipe, the cases that came are handed on without waiting
// for a full block.
#pragma once

#include <algorithm>
#include <cstdint>
#include <streambuf>
#include <string_view>

namespace batchio {

class BlockInput {
 public:
  static constexpr int end = std::char_traits<char>::eof();

  // `taken` counts the bytes taken, for the progress bar.
  BlockInput(std::streambuf& in, std::uint64_t& taken) : in_(in), taken_(taken) {}
  BlockInput(const BlockInput&) = delete;
  BlockInput& operator=(const BlockInput&) = delete;

  int peek() {
    if (at_ == blockEnd_ && !refill()) return end;
    return static_cast<unsigned char>(block_[at_]);
  }

  int take() {
    const int c = peek();
    if (c != end) skip(1);
    return c;
  }

  // The bytes of the block not yet taken (empty when it is used up: peek
  // then fills it again).
  std::string_view ready() const { return {block_ + at_, blockEnd_ - at_}; }
  void skip(std::size_t bytes) {
    at_ += bytes;
    taken_ += bytes;
  }

  // At the start of the input only: the block holds at least `bytes`, or
  // the whole input when it is shorter (to look at a byte-order mark).
  void fillAtLeast(std::size_t bytes) {
    while (blockEnd_ - at_ < bytes && blockEnd_ < sizeof block_ && in_.sgetc() != end)
      block_[blockEnd_++] = static_cast<char>(in_.sbumpc());
  }

 private:
  // Takes what the stream holds now, waiting only when it holds nothing.
  bool refill() {
    if (in_.sgetc() == end) return false;
    const std::streamsize ready = std::max<std::streamsize>(in_.in_avail(), 1);
    const std::streamsize wanted = std::min<std::streamsize>(ready, sizeof block_);
    blockEnd_ = static_cast<std::size_t>(in_.sgetn(block_, wanted));
    at_ = 0;
    return blockEnd_ > 0;
  }

  std::streambuf& in_;
  std::uint64_t& taken_;
  std::size_t at_ = 0, blockEnd_ = 0;
  char block_[1 << 16];
};

}  // namespace batchio
