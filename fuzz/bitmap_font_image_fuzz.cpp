/*
 * Bitmap font images from memory: any bytes, read by SDL_image as a font file
 * would be, made into a font with the flags the input gives, then used.
 * Reading from memory instead of a file keeps it to thousands of inputs a
 * second.
 *
 * Input: one byte of flags, then the image file's bytes, then (past the end
 * the image reader used) the text operations.
 */
#include <SDL_image.h>

#include <cstring>

#include "dux.h"
#include "font_use.h"
#include "fuzz_input.h"

namespace {

// libpng reads a chunk that claims to be longer than its stream to the
// claimed end, checksumming as it goes: a gigabyte-long chunk in a few
// hundred bytes costs it minutes, in the reader and before any of the
// library's code runs. Such inputs are passed over so that a run fuzzes.
bool png_claims_more_than_it_holds(const Uint8 *p, size_t n) {
    static const Uint8 signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (n < 8 || std::memcmp(p, signature, 8) != 0)
        return false;
    for (size_t at = 8; at + 8 <= n;) {
        const size_t length = static_cast<size_t>(p[at]) << 24 |
                              static_cast<size_t>(p[at + 1]) << 16 |
                              static_cast<size_t>(p[at + 2]) << 8 | p[at + 3];
        if (length > n - at - 8)
            return true;
        at += 12 + length;
    }
    return false;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    fuzz::fuzz_screen();
    fuzz::Input in(data, size);
    const int flags = in.u8() & 0x0F;
    if (png_claims_more_than_it_holds(in.here(), in.left()))
        return 0;
    SDL_RWops *stream = SDL_RWFromConstMem(in.here(), static_cast<int>(in.left()));
    SDL_Surface *image = IMG_Load_RW(stream, 0);
    const long used = SDL_RWtell(stream);
    SDL_RWclose(stream);
    if (image == nullptr)
        return 0;
    // As dux_OpenBitmapFont does with a file it has loaded.
    dux_BitmapFont *font = dux_CreateBitmapFont(image, flags | DUX_FONT_ADOPT);
    if (font == nullptr)
        return 0;
    fuzz::Input rest(in.here() + (used > 0 && static_cast<size_t>(used) < in.left() ? used : 0),
                     used > 0 && static_cast<size_t>(used) < in.left()
                         ? in.left() - static_cast<size_t>(used)
                         : 0);
    fuzz::use_font(font, rest);
    dux_CloseBitmapFont(font);
    return 0;
}
