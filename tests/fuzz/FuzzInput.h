#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace fjordpost::fuzz {

// Reads a fuzzer's bytes from the front: a few choice bytes, then the rest
// as text. A short input reads as zeros, so every input is a valid case.
class FuzzInput {
 public:
  FuzzInput(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}

  std::uint8_t byte() {
    if (at_ >= size_) {
      return 0;
    }
    return data_[at_++];
  }

  std::string_view rest() {
    if (at_ >= size_) {
      return {};
    }
    std::string_view text(reinterpret_cast<const char*>(data_ + at_), size_ - at_);
    at_ = size_;
    return text;
  }

 private:
  const std::uint8_t* data_;
  std::size_t size_;
  std::size_t at_ = 0;
};

}  // namespace fjordpost::fuzz
