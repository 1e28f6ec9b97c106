// The text editor fed arbitrary streams of key events and direct edits, every
// step checked against the plain model of tests/editor_model.h: a crash, a
// broken link or any difference from the model aborts.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "../tests/editor_model.h"
#include "dux.h"

namespace {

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

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    ByteChooser choose(data, size);
    dux_TextEditor editor;
    editor_model::Model model;
    for (long k = 0; !choose.spent(); ++k) {
        std::string done;
        const std::string differs = editor_model::step(editor, model, choose, done);
        if (!differs.empty()) {
            std::fprintf(stderr, "step %ld (%s): %s\n", k, done.c_str(), differs.c_str());
            std::abort();
        }
    }
    return 0;
}
