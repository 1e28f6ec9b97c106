// Arbitrary bytes as Latin-1 and UTF-8 texts, through the buffer forms (given
// exactly the bytes, no terminator) and the duplicating forms; the decoded
// 16-bit text, byte-order marks and all, is then measured and rendered with
// DejaVu Sans in the mode and swap default the first byte chooses.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "dux.h"

namespace {

dux_OutlineFont *open_font() {
    dux_OutlineEngineStart();
    return dux_OutlineOpenFile("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", 12);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    static dux_OutlineFont *font = open_font();
    if (size < 1 || size > 4096)
        return 0;
    const int control = data[0];
    const int n = static_cast<int>(size - 1);
    std::vector<char> bytes(data + 1, data + size); // exactly n bytes
    std::vector<Uint16> units(static_cast<size_t>(n) + 1);

    dux_Latin1ToUnicode(units.data(), bytes.data(), n);
    dux_Utf8ToUnicode(units.data(), bytes.data(), n);

    bytes.push_back('\0');
    std::free(dux_Latin1ToUnicodeDup(bytes.data()));
    Uint16 *decoded = dux_Utf8ToUnicodeDup(bytes.data());
    if (!decoded || !font) {
        std::free(decoded);
        return 0;
    }
    if (std::strlen(bytes.data()) > 64)
        decoded[64] = 0;
    dux_OutlineSwapUnicode(control & 1);
    const int mode = (control >> 1) % 3;
    if (mode == 0)
        dux_OutlineSolidMode();
    else if (mode == 1)
        dux_OutlineShadedMode();
    else
        dux_OutlineBlendedMode();
    dux_OutlineMeasure(font, decoded);
    SDL_FreeSurface(dux_OutlineRender(font, decoded, SDL_Color{1, 2, 3, 0}, SDL_Color{}));
    std::free(decoded);
    return 0;
}
