// The text editor fed arbitrary streams of key events and direct edits, every
// step checked against the plain model of tests/editor_model.h: a crash, a
// broken link or any difference from the model aborts.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "../tests/editor_model.h"
#include "byte_chooser.h"
#include "dux.h"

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
