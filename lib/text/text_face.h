/*
 * A text face: how a text object turns its text into pixels with one kind of
 * font. The object asks once which face applies (the TrueType font when it
 * is set and preferred, else the bitmap font, else none) and from then on
 * talks to the face alone, so the two kinds of font never meet in one branch.
 *
 * Faces are stateless and know nothing of text objects: they read the text
 * from its editor and everything else (fonts, colours, alpha, cursor) from a
 * TextStyle, a small view of the object's settings. The rule that decides
 * when a font must be drawn straight onto the target lives here too, since
 * it is what picks the direct face.
 */
#ifndef DUX_TEXT_TEXT_FACE_H
#define DUX_TEXT_TEXT_FACE_H

#include "dux.h"

namespace dux::detail {

// What a face reads of a text object besides its text. Fonts are the
// object's, borrowed for the call.
struct TextStyle {
    dux_OutlineFont *outline_font;
    dux_BitmapFont *bitmap_font;
    SDL_Color text_colour;
    SDL_Color back_colour;
    Uint8 surface_alpha;
    bool prefer_outline;
    bool cursor_visible;
};

class TextFace {
  public:
    virtual ~TextFace() = default;
    // False for a face that draws straight onto its target every time and
    // has no picture to keep.
    virtual bool keeps_picture() const { return true; }
    // A new surface holding the text, its background keyed and its surface
    // alpha set; null on failure (the error text says why).
    virtual SDL_Surface *render(const dux_TextEditor &text, const TextStyle &style) const = 0;
    // Draws the text onto `target` at (x, y) without keeping anything and
    // returns the rectangle covered ({0, 0, 0, 0}: nothing drawn).
    virtual SDL_Rect paint_at(const dux_TextEditor &text, const TextStyle &style,
                              SDL_Surface *target, Sint16 x, Sint16 y) const = 0;
};

// Whether text in `font` is drawn straight onto its target at every paint:
// a marked font whose image has an alpha channel, whose glyphs blend onto
// whatever lies below, which a keyed surface of its own could not reproduce.
bool draws_directly(const dux_BitmapFont *font);

// The face for the style's fonts; null when it has none.
const TextFace *face_for(const TextStyle &style);

// The bitmap text (cursor as the style shows it) and its size in the style's
// bitmap font.
SDL_Rect bitmap_size(const dux_TextEditor &text, const TextStyle &style);

} // namespace dux::detail

#endif
