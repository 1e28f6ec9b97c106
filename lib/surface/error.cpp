/*
 * The library's formatted error texts.
 *
 * The text is composed into 256 characters (255 and the terminator) and cut
 * there. SDL 1.2 keeps the error text as a format plus at most five arguments
 * of 127 characters each, so the composed text is handed over as three "%s"
 * arguments: it reaches SDL_GetError whole, and a "%" inside it is not read as
 * a format again.
 */
#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "dux.h"

namespace {
constexpr size_t kErrorText = 256;
constexpr size_t kSdlArgument = 127; // SDL's per-argument limit, terminator excluded
} // namespace

void dux_FormatError(const char *format, ...) {
    char text[kErrorText];
    va_list args;
    va_start(args, format);
    const int n = std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    if (n < 0)
        text[0] = '\0';

    char parts[3][kSdlArgument + 1] = {};
    const size_t length = std::strlen(text);
    for (size_t k = 0; k < 3 && k * kSdlArgument < length; ++k)
        std::memcpy(parts[k], text + k * kSdlArgument,
                    std::min(kSdlArgument, length - k * kSdlArgument));
    SDL_SetError("%s%s%s", parts[0], parts[1], parts[2]);
}
