/*
 * Shared by the outline font tests: the engine started, DejaVu fonts from
 * Debian's fonts-dejavu-core, fonts that close themselves, fonts over bytes
 * the test owns, and FreeType itself, opened beside the library, as the
 * reference for metrics and glyph images.
 */
#ifndef DUX_TESTS_OUTLINE_FIXTURE_H
#define DUX_TESTS_OUTLINE_FIXTURE_H

#include <gtest/gtest.h>

#include <ft2build.h>
#include FT_FREETYPE_H

#include <cstdint>
#include <memory>
#include <vector>

#include "dux.h"
#include "harness.h"

namespace outline {

constexpr const char *kSans = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr const char *kMono = "/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf";

struct FontClose {
    void operator()(dux_OutlineFont *f) const { dux_OutlineClose(f); }
};
using FontPtr = std::unique_ptr<dux_OutlineFont, FontClose>;

inline FontPtr open(const char *path, int points, int dpi = 96) {
    EXPECT_EQ(dux_OutlineEngineStart(), 0);
    FontPtr font(dux_OutlineOpenFileFace(path, points, 0, dpi, dpi));
    EXPECT_TRUE(font) << SDL_GetError();
    return font;
}

// A font read from `bytes` (which must outlive it) through a memory stream
// that the font closes.
inline dux_OutlineFont *openBytes(const std::vector<std::uint8_t> &bytes, int points) {
    dux_OutlineEngineStart();
    SDL_RWops *rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    return dux_OutlineOpenStream(rw, 1, points, 96, 96);
}

// A whole file's bytes.
std::vector<std::uint8_t> readFile(const char *path);

// 16-bit text from ASCII.
std::vector<Uint16> unicode(const char *text);

// FreeType's own face at the same size, for reference values.
class Reference {
  public:
    Reference(const char *path, int points, int dpi = 96);
    ~Reference();
    FT_Face face() const { return face_; }
    // Loads and renders `code` (FT_LOAD_RENDER); the slot holds the result.
    FT_GlyphSlot render(Uint16 code);

  private:
    FT_Library library_ = nullptr;
    FT_Face face_ = nullptr;
};

// Rendered text surfaces, freed on leaving scope.
using harness::SurfacePtr;

} // namespace outline

#endif
