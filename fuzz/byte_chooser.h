// Turns a fuzzer's input into a stream of choices, shared by the targets
// that drive an editor step by step.
#ifndef DUX_FUZZ_BYTE_CHOOSER_H
#define DUX_FUZZ_BYTE_CHOOSER_H

#include <cstddef>
#include <cstdint>

// Draws choices from the fuzzer's bytes: one byte for up to 256 outcomes, two
// beyond; past the end every choice is 0 and `spent` is set.
class ByteChooser {
  public:
    ByteChooser(const uint8_t *data, size_t size) : data_(data), size_(size) {}

    unsigned pick(unsigned n) {
        unsigned value = next();
        if (n > 256)
            value = value << 8 | next();
        return value % n;
    }
    bool spent() const { return spent_; }

  private:
    unsigned next() {
        if (at_ == size_) {
            spent_ = true;
            return 0;
        }
        return data_[at_++];
    }

    const uint8_t *data_;
    size_t size_;
    size_t at_ = 0;
    bool spent_ = false;
};

#endif
