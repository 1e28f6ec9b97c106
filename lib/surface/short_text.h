/*
 * Short texts: the library's formatted texts (error texts, printf-style text
 * output, formatted editor contents) are all composed into one fixed buffer of
 * 256 characters, 255 and the terminator. A longer result is cut to its first
 * 255 characters, never refused, so a caller's format cannot make the library
 * allocate, and a failed format gives the empty text.
 */
#ifndef DUX_SURFACE_SHORT_TEXT_H
#define DUX_SURFACE_SHORT_TEXT_H

#include <cstdarg>
#include <cstddef>

namespace dux::detail {

struct ShortText {
    static constexpr std::size_t kCapacity = 256; // terminator included
    char text[kCapacity];
};

// vsnprintf into a ShortText; `args` is consumed as by vsnprintf.
ShortText compose_short_text(const char *format, std::va_list args);

// The error texts every part of the library shares, exactly as callers read
// them back from SDL_GetError.
inline constexpr const char *kOutOfMemory = "DUX - Out of memory";
inline constexpr const char *kLockingError = "DUX - Locking error";
inline constexpr const char *kUnsupportedFormat = "DUX - Unsupported surface format";
// A null surface or font handed to an operation that needs one: nothing is
// drawn or read, and an operation with a failure value returns it.
inline constexpr const char *kNullSurface = "DUX - Null surface";
inline constexpr const char *kNullFont = "DUX - Null font";
// The string input's own failures.
inline constexpr const char *kNoTextObject = "DUX - No text object";
inline constexpr const char *kBadInputBuffer = "DUX - Bad input buffer";

// Sets `text` as the SDL error text and returns the failure value of a
// creating operation (null) or of one that returns a status (-1).
template <class T> T *fail(const char *text);
int fail_status(const char *text);
// The same for an operation whose failures are codes of its own.
int fail_code(const char *text, int code);

} // namespace dux::detail

#include <SDL.h>

template <class T> T *dux::detail::fail(const char *text) {
    SDL_SetError("%s", text);
    return nullptr;
}

inline int dux::detail::fail_code(const char *text, int code) {
    SDL_SetError("%s", text);
    return code;
}

inline int dux::detail::fail_status(const char *text) { return fail_code(text, -1); }

#endif
