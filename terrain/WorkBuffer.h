// Working storage of one library call: on the stack up to the size the
// libraries are designed for, from the heap beyond it, so a caller passing
// more spacings or breaks than designed for is still served in bounds.
#ifndef TERRAIN_WORKBUFFER_H
#define TERRAIN_WORKBUFFER_H

#include <cstddef>
#include <memory>
#include <new>

namespace terrain {

template <std::size_t Inline>
class WorkBuffer {
 public:
  explicit WorkBuffer(std::size_t count) {
    if (count <= Inline) {
      data_ = inline_;
    } else {
      heap_.reset(new (std::nothrow) float[count]);
      data_ = heap_.get();
    }
  }
  WorkBuffer(const WorkBuffer&) = delete;
  WorkBuffer& operator=(const WorkBuffer&) = delete;

  // False when the heap could not provide the storage.
  bool ok() const { return data_ != nullptr; }
  float* data() { return data_; }

 private:
  float inline_[Inline];
  std::unique_ptr<float[]> heap_;
  float* data_ = nullptr;
};

}  // namespace terrain

#endif
