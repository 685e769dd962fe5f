#pragma once
// A bitmap in a memory context of its own for the span of one drawing.
#include <cstdint>

#include "platform/gdi/drawing.h"

namespace morven {

class BitmapSource {
 public:
  explicit BitmapSource(uint32_t bitmap) : context_(platform::CreateMemoryContext()) {
    replaced_ = platform::SelectObject(context_, bitmap);
  }
  ~BitmapSource() {
    platform::SelectObject(context_, replaced_);
    platform::DeleteContext(context_);
  }
  BitmapSource(const BitmapSource&) = delete;
  BitmapSource& operator=(const BitmapSource&) = delete;
  uint32_t Context() const { return context_; }

 private:
  uint32_t context_;
  uint32_t replaced_ = 0;
};

}  // namespace morven
