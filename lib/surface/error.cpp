/*
 * The library's formatted texts and error texts.
 *
 * Every formatted text is composed into a ShortText (short_text.h). SDL 1.2 keeps the error text
 * as a format plus at most five arguments of 127 characters each, so the composed text is handed
 * over as three "%s" arguments: it reaches SDL_GetError whole, and a "%" inside it is not read as
 * a format again.
 */
#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "dux.h"
#include "surface/short_text.h"

namespace {
constexpr size_t kSdlArgument = 127; // SDL's per-argument limit, terminator excluded
} // namespace

dux::detail::ShortText dux::detail::compose_short_text(const char *format, std::va_list args) {
    ShortText composed;
    if (std::vsnprintf(composed.text, sizeof composed.text, format, args) < 0)
        composed.text[0] = '\0';
    return composed;
}

void dux_FormatError(const char *format, ...) {
    if (format == nullptr)
        return;
    va_list args;
    va_start(args, format);
    const dux::detail::ShortText composed = dux::detail::compose_short_text(format, args);
    va_end(args);
    const char *text = composed.text;

    char parts[3][kSdlArgument + 1] = {};
    const size_t length = std::strlen(text);
    for (size_t k = 0; k < 3 && k * kSdlArgument < length; ++k)
        std::memcpy(parts[k], text + k * kSdlArgument,
                    std::min(kSdlArgument, length - k * kSdlArgument));
    SDL_SetError("%s%s%s", parts[0], parts[1], parts[2]);
}
