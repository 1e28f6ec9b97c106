/*
 * A text face: how a text object turns its text into pixels with one kind of
 * font. The object asks once which face applies (the TrueType font when it
 * is set and preferred, else the bitmap font, else none) and from then on
 * talks to the face alone, so the two kinds of font never meet in one branch.
 *
 * Faces are stateless: everything they need (font, colours, alpha, cursor)
 * is read from the text object they are handed.
 */
#ifndef DUX_TEXT_TEXT_FACE_H
#define DUX_TEXT_TEXT_FACE_H

#include "dux.h"

namespace dux_text_face {

class Face {
  public:
    virtual ~Face() = default;
    /* False for a face that draws straight onto its target every time and
     * has no picture to keep. */
    virtual bool keepsPicture() const { return true; }
    /* A new surface holding the text, its background keyed and its surface
     * alpha set; null on failure (the error text says why). */
    virtual SDL_Surface *render(const dux_text &text) const = 0;
    /* Draws the text onto `target` at (x, y) without keeping anything and
     * returns the rectangle covered ({0, 0, 0, 0}: nothing drawn). */
    virtual SDL_Rect paintAt(const dux_text &text, SDL_Surface *target, Sint16 x,
                             Sint16 y) const = 0;
};

/* The face for the object's current fonts; null when it has none. */
const Face *face_for(const dux_text &text);

/* The bitmap text (cursor as shown) and its size in the object's font. */
SDL_Rect bitmap_size(const dux_text &text);

} // namespace dux_text_face

#endif
