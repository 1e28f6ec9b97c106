/*
 * Byte texts to 16-bit texts: Latin-1, where every byte is its own code, and
 * UTF-8, decoded one 16-bit unit per sequence as the lead byte b0 says:
 *
 *   b0 F0-FF  4 bytes  ((b1 & 0F) << 12) | ((b2 & 3F) << 6) | (b3 & 3F)
 *   b0 E0-EF  3 bytes  ((b0 & 0F) << 12) | ((b1 & 3F) << 6) | (b2 & 3F)
 *   b0 C0-DF  2 bytes  ((b0 & 1F) << 6)  |  (b1 & 3F)
 *   b0 00-BF  1 byte   b0
 *
 * Continuation bytes are taken as they come, unchecked: a four-byte sequence
 * keeps the low 16 bits of its code point (F0 9F 98 80, U+1F600, gives
 * F600), and a stray continuation byte is a unit of its own value. The
 * decoder never reads at or past the byte count it is given: a sequence that
 * the count cuts short is dropped. Both decoders write at most one unit per
 * byte, so n + 1 units always hold the result and its terminator.
 *
 * A null text is no text: the buffer forms write the empty text, the
 * duplicating forms return null without allocating, as the 16-bit text
 * operations take a null text for nothing to measure or draw.
 */
#include <cstdlib>
#include <cstring>

#include "dux.h"
#include "surface/short_text.h"

namespace {

int sequence_length(unsigned char lead) {
    if (lead >= 0xF0)
        return 4;
    if (lead >= 0xE0)
        return 3;
    if (lead >= 0xC0)
        return 2;
    return 1;
}

Uint16 decode(const unsigned char *b, int length) {
    switch (length) {
    case 4:
        return static_cast<Uint16>(((b[1] & 0x0F) << 12) | ((b[2] & 0x3F) << 6) | (b[3] & 0x3F));
    case 3:
        return static_cast<Uint16>(((b[0] & 0x0F) << 12) | ((b[1] & 0x3F) << 6) | (b[2] & 0x3F));
    case 2:
        return static_cast<Uint16>(((b[0] & 0x1F) << 6) | (b[1] & 0x3F));
    default:
        return b[0];
    }
}

Uint16 *new_text(size_t bytes) {
    auto *text = static_cast<Uint16 *>(std::malloc((bytes + 1) * sizeof(Uint16)));
    if (!text)
        SDL_SetError("%s", dux::detail::kOutOfMemory);
    return text;
}

} // namespace

Uint16 *dux_Latin1ToUnicode(Uint16 *buffer, const char *text, int n) {
    if (!buffer)
        return nullptr;
    if (!text)
        n = 0;
    const auto *bytes = reinterpret_cast<const unsigned char *>(text);
    int i = 0;
    for (; i < n; ++i)
        buffer[i] = bytes[i];
    buffer[i] = 0;
    return buffer;
}

Uint16 *dux_Latin1ToUnicodeDup(const char *text) {
    if (!text)
        return nullptr;
    const size_t length = std::strlen(text);
    if (length > 0x7FFFFFFE) // the count the buffer form takes is an int
        return dux::detail::fail<Uint16>(dux::detail::kOutOfMemory);
    Uint16 *unicode = new_text(length);
    return unicode ? dux_Latin1ToUnicode(unicode, text, static_cast<int>(length)) : nullptr;
}

Uint16 *dux_Utf8ToUnicode(Uint16 *buffer, const char *text, int n) {
    if (!buffer)
        return nullptr;
    if (!text)
        n = 0;
    const auto *bytes = reinterpret_cast<const unsigned char *>(text);
    int out = 0;
    for (int i = 0; i < n;) {
        const int length = sequence_length(bytes[i]);
        if (length > n - i)
            break;
        buffer[out++] = decode(bytes + i, length);
        i += length;
    }
    buffer[out] = 0;
    return buffer;
}

Uint16 *dux_Utf8ToUnicodeDup(const char *text) {
    if (!text)
        return nullptr;
    const size_t length = std::strlen(text);
    if (length > 0x7FFFFFFE)
        return dux::detail::fail<Uint16>(dux::detail::kOutOfMemory);
    Uint16 *unicode = new_text(length);
    return unicode ? dux_Utf8ToUnicode(unicode, text, static_cast<int>(length)) : nullptr;
}
