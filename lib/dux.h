/*
 * dux: a 2D graphics library on SDL 1.2.
 *
 * Supported SDLs: SDL 1.2.15, and sdl12-compat (1.2.60 and later), the SDL
 * 1.2 that runs on SDL 2. The library relies only on SDL's documented
 * behaviour; the tests run on both. Include this header from C99 or later,
 * or from C++17. Everything up to the text editor is C, with C linkage; the
 * text editor, shapes, sprites, the update manager and text objects are C++
 * classes, declared for C++ only.
 *
 * Sections
 * --------
 * In order; each opens with a "==== <name>" line.
 *   Version                             the header's and the library's own
 *   Update control and screen refresh   the two switches, dux_RefreshRect
 *   Pixel access and alpha blending     store, draw, read and blend pixels
 *   Surface utilities                   fills, blits, copies, colours, ramps
 *   Lines                               axis-parallel and general lines
 *   Blended and anti-aliased lines      the pending alpha, blended and
 *                                       anti-aliased segments
 *   Bezier curves                       cubic curves by forward differencing
 *   Gradient lines                      segments whose colour runs end to end
 *   Rectangles                          outlines, filled and blended boxes
 *   Seed fill                           filling a connected region
 *   Circles and ellipses                rings, discs, ovals, filled ovals
 *   Anti-aliased circles and ellipses   their smooth forms
 *   Polygons                            filled, anti-aliased, textured and
 *                                       outlined polygons, polylines,
 *                                       triangles
 *   Bitmap fonts                        fonts cut from an image, text
 *   Surfaces from outside               what the library can write and convert
 *   TrueType fonts                      outline fonts through FreeType
 *   TrueType text                       measuring, rendering, writing, codes
 *   Text editor (C++)                   a line of 16-bit text with a cursor
 *   Shapes, sprites and the screen update manager (C++)
 *                                       surface shapes, screen sprites and
 *                                       sprites; one update per frame
 *   Text objects and string input (C++) rendered text as shapes and sprites;
 *                                       modal input at a screen position
 * The sections marked C++ are read only by a C++ compiler: classes, and the
 * string input built on them.
 *
 * Naming grammar
 * --------------
 *   dux_<Noun>              draws with a colour already mapped to the target's
 *                           format (a raw 32-bit pixel value)
 *   dux_<Noun>Rgb           takes 8-bit red, green and blue and maps them with
 *                           SDL_MapRGB on the target's format first
 *   dux_<Noun>Alpha[Rgb]    blends the colour into the target with an 8-bit
 *                           alpha, 0 keeping the old pixel
 *   dux_Smooth<Noun>...     anti-aliased
 *   dux_<Noun>Each[Rgb]     computes the points and hands each one to a
 *                           caller's dux_PointFunc, which does the drawing
 *   dux_<Noun>...Raw        neither locks nor refreshes: for callers that
 *                           already hold the surface's lock
 *
 * Nouns: HorizLine, VertLine (axis-parallel lines), Segment (any line), Box and
 * FilledBox (rectangle outline and filled rectangle), Ring and Disc (circle
 * outline and filled circle), Oval and FilledOval (ellipse outline and filled
 * ellipse), Curve (cubic Bezier curve), GradientSegment (a line whose colour
 * runs from one end point's to the other's).
 *
 * The drawing convention
 * ----------------------
 * Every drawing operation that is not Raw or Each: locks the target when SDL
 * says it must be locked and the locking switch is on (returning without
 * drawing if the lock fails), writes the pixels, unlocks, and hands the
 * bounding rectangle of what it drew to dux_RefreshRect, which copies it to the
 * display only when the target is the video surface and automatic updates are
 * on. Operations that fill through SDL_FillRect let SDL lock. Blits never
 * refresh.
 *
 * Coordinates of drawing primitives are signed 16-bit; both end points or
 * corners belong to the figure, in any order. Everything is clipped to the
 * target's clip rectangle unless its description says otherwise.
 *
 * Errors: operations that create something return null, operations that can
 * fail return a negative value; both set the SDL error text, read with
 * SDL_GetError. The library's own texts begin with "DUX - ".
 *
 * Null surfaces (a failed SDL_SetVideoMode, say): every operation of the
 * sections from "Update control" to "Polygons"
 * takes a null surface as nothing to do. It draws, stores, fills and
 * refreshes nothing, writes no table entry and leaves dux_pendingAlpha
 * alone. The Each forms with a mapped colour still hand every point to the
 * point function, with the null surface: their walk needs no surface, and a
 * caller may want the points alone; the Each forms that map colours on the
 * surface's format (Rgb, gradient) hand over none. dux_ReadPixel reads 0, dux_RowIndex gives -1,
 * dux_ClipSegment 0 with the points unchanged, dux_PixelToColour black.
 * Operations with a failure result return it with "DUX - Null surface"
 * (dux_BlitArea, dux_BlitKeyedAlpha and the polygons -1,
 * dux_DuplicateSurface null); the
 * others leave the error text as it was, so that it still tells why the
 * surface is missing.
 *
 * Null callbacks and tables are nothing to do as well: an Each form with a
 * null point function walks nothing and hands over nothing, a ramp with a
 * null table writes nothing, and dux_FormatError with a null format leaves
 * the error text as it was.
 *
 * Threads: none. The switches below are process-wide and unsynchronised.
 */
#ifndef DUX_H
#define DUX_H

#include <SDL.h>

/* ==== Version ============================================================ */
/* The version of this header. CMake reads these three lines: the package
 * version, dux.pc and the shared library's soname all come from them. */
#define DUX_MAJOR_VERSION 0
#define DUX_MINOR_VERSION 1
#define DUX_PATCHLEVEL 0

/* Fills the SDL_version that `x` points to with the header's version, the
 * one a program was compiled against. */
#define DUX_VERSION(x)                                                                            \
    do {                                                                                          \
        (x)->major = DUX_MAJOR_VERSION;                                                           \
        (x)->minor = DUX_MINOR_VERSION;                                                           \
        (x)->patch = DUX_PATCHLEVEL;                                                              \
    } while (0)

/* Lets the compiler check a printf-style function's arguments, from
 * parameter `first_arg` on, against the format in parameter `format_arg`
 * (both counted from 1), where it knows how; elsewhere it expands to
 * nothing. */
#if defined(__GNUC__)
#define DUX_PRINTF_FORMAT(format_arg, first_arg)                                                  \
    __attribute__((format(printf, format_arg, first_arg)))
#else
#define DUX_PRINTF_FORMAT(format_arg, first_arg)
#endif

#ifdef __cplusplus
extern "C" {
#endif

/* The version of the library the program runs with, which may differ from
 * DUX_VERSION's when a shared library was replaced. Static storage owned by
 * the library. */
const SDL_version *dux_Linked_Version(void);

/* ==== Update control and screen refresh ================================== */

/* Automatic update switch (starts on): when on, drawing operations copy the
 * rectangle they touched to the display at once. A plain flag, not a counter:
 * switching it on ends every stretch in which it was off. */
void dux_AutoUpdateOff(void);
void dux_AutoUpdateOn(void);
Uint8 dux_AutoUpdateState(void); /* 1 on, 0 off */

/* Locking switch (starts on): when on, drawing operations lock a surface that
 * SDL says must be locked (SDL_MUSTLOCK). */
void dux_LockingOff(void);
void dux_LockingOn(void);
Uint8 dux_LockingState(void); /* 1 on, 0 off */

/* Copies a rectangle of the screen to the display with SDL_UpdateRect, when
 * automatic updates are on and `surface` is the current video surface;
 * otherwise does nothing. Width and height are taken as signed 16-bit values.
 * A negative x or y is raised to 0 without shortening the rectangle; the right
 * and bottom edges are cut at the screen's. A rectangle that is empty after
 * that (x or y beyond the screen, width or height 0 or less) is not passed on:
 * SDL would read width and height 0 as "the whole screen". */
void dux_RefreshRect(SDL_Surface *surface, int x, int y, int width, int height);

/* ==== Pixel access and alpha blending ==================================== */
/*
 * Store operations write raw pixel values: no locking, no refresh, for use
 * inside a primitive's own lock. Draw operations wrap one store in the drawing
 * convention and refresh the one pixel. "Clipped" operations drop a pixel
 * outside the surface's clip rectangle. Surfaces of a depth other than 1 to 4
 * bytes per pixel are never written.
 *
 * Blending moves each channel from its old value towards the new one:
 *     result = old + floor((new - old) * alpha / 256)
 * so alpha 0 keeps the old pixel and every result lies between old and new.
 * Palette surfaces blend the palette entries and store the nearest index
 * (SDL_MapRGB); 2- and 4-byte surfaces blend each of the format's masked
 * channels in place, bits outside the masks becoming 0; 3-byte surfaces blend
 * the component bytes. The single-pixel blends store the colour unchanged at
 * alpha 255.
 *
 * A 3-byte pixel holds the low three bytes of its value in the machine's byte
 * order, as SDL itself stores and reads it: a component whose mask is
 * 0xFF0000 sits in the pixel's third byte on a little-endian machine and in
 * its first on a big-endian one.
 */

/* Clipped stores of a mapped colour, or of red, green, blue. */
void dux_StorePixel(SDL_Surface *surface, int x, int y, Uint32 colour);
void dux_StorePixelRgb(SDL_Surface *surface, int x, int y, Uint8 r, Uint8 g, Uint8 b);

/* Unchecked stores for a known depth: the caller guarantees that (x, y) lies
 * inside the surface and that the surface has that many bits per pixel. */
void dux_StorePixel8(SDL_Surface *surface, int x, int y, Uint32 colour);
void dux_StorePixel16(SDL_Surface *surface, int x, int y, Uint32 colour);
void dux_StorePixel24(SDL_Surface *surface, int x, int y, Uint32 colour);
void dux_StorePixel32(SDL_Surface *surface, int x, int y, Uint32 colour);

/* Store at any depth without the clip test: the caller guarantees that (x, y)
 * lies inside the surface (the clip rectangle may be smaller). */
void dux_StorePixelUnclipped(SDL_Surface *surface, int x, int y, Uint32 colour);

/* Clipped single pixels under the drawing convention. */
void dux_DrawPixel(SDL_Surface *surface, int x, int y, Uint32 colour);
void dux_DrawPixelRgb(SDL_Surface *surface, int x, int y, Uint8 r, Uint8 g, Uint8 b);

/* Row addressing for runs of pixels on one line: dux_RowIndex gives the index
 * of row y in the surface's natural element (bytes for 1 and 3 bytes per
 * pixel, 16-bit elements for 2, 32-bit for 4), or -1 when y is outside the clip
 * rectangle's rows or the depth is not 1 to 4. dux_StoreRowPixel stores at
 * column x of such a row, dropping x outside the clip rectangle's columns and
 * negative row indices. */
int dux_RowIndex(SDL_Surface *surface, int y);
void dux_StoreRowPixel(SDL_Surface *surface, int x, int row_index, Uint32 colour);

/* The raw pixel value at (x, y), or 0 outside the surface (its size, not its
 * clip rectangle) and for depths other than 1 to 4. Never locks. */
Uint32 dux_ReadPixel(SDL_Surface *surface, int x, int y);

/* Clipped blends of one pixel, and their drawing-convention forms. */
void dux_StorePixelAlpha(SDL_Surface *surface, int x, int y, Uint32 colour, Uint8 alpha);
void dux_StorePixelAlphaRgb(SDL_Surface *surface, int x, int y, Uint8 r, Uint8 g, Uint8 b,
                            Uint8 alpha);
void dux_DrawPixelAlpha(SDL_Surface *surface, int x, int y, Uint32 colour, Uint8 alpha);
void dux_DrawPixelAlphaRgb(SDL_Surface *surface, int x, int y, Uint8 r, Uint8 g, Uint8 b,
                           Uint8 alpha);

/* Whole-row copies between a buffer of surface->w pixels and row y. Unchecked:
 * the caller guarantees that y lies inside the surface and that the surface
 * has 8, 16 or 32 bits per pixel as named. */
void dux_StoreRow8(SDL_Surface *surface, const Uint8 *buffer, int y);
void dux_StoreRow16(SDL_Surface *surface, const Uint16 *buffer, int y);
void dux_StoreRow32(SDL_Surface *surface, const Uint32 *buffer, int y);
void dux_LoadRow8(SDL_Surface *surface, Uint8 *buffer, int y);
void dux_LoadRow16(SDL_Surface *surface, Uint16 *buffer, int y);
void dux_LoadRow32(SDL_Surface *surface, Uint32 *buffer, int y);

/* ==== Surface utilities ================================================== */

/* Fill the whole surface through SDL_FillRect; then, when automatic updates
 * are on and a video mode is set, SDL_UpdateRect of the whole of that surface
 * (whichever it is). Like every fill of the library, it fills with the
 * colour's low bytes, one pixel's worth, on every SDL. */
void dux_FillSurface(SDL_Surface *surface, Uint32 colour);
void dux_FillSurfaceRgb(SDL_Surface *surface, Uint8 r, Uint8 g, Uint8 b);

/* SDL_UpperBlit of (sx, sy, w, h) of `source` to (tx, ty) of `target`; returns
 * its result (0, or negative with SDL's error text). Never refreshes. */
int dux_BlitArea(SDL_Surface *source, SDL_Surface *target, Sint16 sx, Sint16 sy, Sint16 tx,
                 Sint16 ty, Sint16 w, Sint16 h);

/* As dux_BlitArea, with `key` as the source's colour key and `alpha` as its
 * surface alpha for this blit only (alpha 255 on a source without an alpha
 * channel is the opaque blit). The source leaves with neither colour key nor
 * surface alpha, whatever it had before. */
int dux_BlitKeyedAlpha(SDL_Surface *source, SDL_Surface *target, Sint16 sx, Sint16 sy, Sint16 tx,
                       Sint16 ty, Sint16 w, Sint16 h, Uint32 key, Uint8 alpha);

/* A new software surface with the same format (masks and palette included),
 * the same pixel bytes in every row (the pitch may differ), and the colour
 * key, surface alpha and run-length encoding (SDL_SRCCOLORKEY, SDL_SRCALPHA,
 * SDL_RLEACCEL) as they were set on `surface`. The pixels are copied as they
 * are, not blitted, so a colour key or alpha drops none of them. A surface
 * SDL must lock (run-length encoded) is locked to be read, whatever the
 * locking switch. Null on failure: "DUX - Null surface", "DUX - Out of
 * memory" or "DUX - Locking error". The caller frees the copy with
 * SDL_FreeSurface. */
SDL_Surface *dux_DuplicateSurface(SDL_Surface *surface);

/* A new 32-bit surface with masks R FF000000, G 00FF0000, B 0000FF00,
 * A 000000FF; null on failure. A negative width or height, or a surface whose
 * rows (4 bytes a pixel) or whole pixel memory would be more than SDL 1.2
 * addresses (a 16-bit pitch, an int of bytes), is refused with "DUX - Invalid
 * surface size" before SDL sees it. The caller frees it with
 * SDL_FreeSurface. */
SDL_Surface *dux_NewRgbaSurface(Uint32 flags, int width, int height);

/* Colour packing: a pixel of a dux_NewRgbaSurface surface; an SDL_Color; the
 * red, green and blue of a raw pixel in a surface's format. The SDL_Color
 * results carry 0 in their fourth byte. */
Uint32 dux_PackRgba(Uint8 r, Uint8 g, Uint8 b, Uint8 a);
SDL_Color dux_MakeColour(Uint8 r, Uint8 g, Uint8 b);
SDL_Color dux_PixelToColour(SDL_Surface *surface, Uint32 pixel);

/* Composes a printf-style text and sets it as the SDL error text, unchanged
 * ("%" in the composed text is not read again). Texts longer than 255
 * characters are cut to their first 255. */
void dux_FormatError(const char *format, ...) DUX_PRINTF_FORMAT(1, 2);

/*
 * Ramps fill table[first] to table[last] inclusive, and no other entry, while a
 * parameter t runs from 0 in equal steps; a ramp stops when t passes 1. Each
 * channel is start + (end - start) * t in double precision, truncated, its low
 * 8 bits kept. A range with last < first writes nothing.
 */

/* From colour 1 towards colour 2 in steps of 1 / (last - first + 1), mapped on
 * the surface's format: the last entry is one step short of colour 2. */
void dux_MakeRamp(SDL_Surface *surface, Uint8 r1, Uint8 g1, Uint8 b1, Uint8 r2, Uint8 g2, Uint8 b2,
                  Uint32 *table, int first, int last);

/* As dux_MakeRamp over four channels, packed as by dux_PackRgba. */
void dux_MakeRampRgba(Uint8 r1, Uint8 g1, Uint8 b1, Uint8 a1, Uint8 r2, Uint8 g2, Uint8 b2,
                      Uint8 a2, Uint32 *table, int first, int last);

/* A hue circle red, yellow, green, cyan, blue, magenta and back towards red,
 * in six segments of n = (last - first) / 6 entries (the first one more, the
 * last the rest); `level` is the darkest channel value, 0 for pure hues. Over
 * fewer than seven entries (n = 0) the first entry is red and the others run
 * from magenta back towards red. */
void dux_MakeRainbowRamp(SDL_Surface *surface, Uint32 *table, Uint8 level, int first, int last);

/* Grey levels from black towards white, as dux_MakeRamp from (0, 0, 0) to
 * (255, 255, 255). */
void dux_MakeGreyRamp(SDL_Surface *surface, Uint32 *table, int first, int last);

/* The drawing sections from here to the polygons: which pixels
 * each figure touches, and what its plain, Alpha and Smooth forms share, are
 * set side by side in docs/pixel-contract.md. */

/* ==== Lines ============================================================== */

/* A caller's point function for the Each forms: called once per point with the
 * target, the point and the mapped colour. */
typedef void (*dux_PointFunc)(SDL_Surface *surface, Sint16 x, Sint16 y, Uint32 colour);

/* Axis-parallel lines, both end points included, filled through SDL_FillRect
 * (which clips and locks). The plain and Rgb forms refresh the unclipped line;
 * the Raw forms refresh nothing. */
void dux_HorizLineRaw(SDL_Surface *surface, Sint16 x1, Sint16 x2, Sint16 y, Uint32 colour);
void dux_HorizLine(SDL_Surface *surface, Sint16 x1, Sint16 x2, Sint16 y, Uint32 colour);
void dux_HorizLineRgb(SDL_Surface *surface, Sint16 x1, Sint16 x2, Sint16 y, Uint8 r, Uint8 g,
                      Uint8 b);
void dux_VertLineRaw(SDL_Surface *surface, Sint16 x, Sint16 y1, Sint16 y2, Uint32 colour);
void dux_VertLine(SDL_Surface *surface, Sint16 x, Sint16 y1, Sint16 y2, Uint32 colour);
void dux_VertLineRgb(SDL_Surface *surface, Sint16 x, Sint16 y1, Sint16 y2, Uint8 r, Uint8 g,
                     Uint8 b);

/*
 * General lines follow one stepping rule, the line walk: with n the larger and
 * m the smaller of the number of columns and rows the line covers (columns
 * when equal), the walk visits n points from (x1, y1) to (x2, y2), stepping the
 * major coordinate every point and the minor one whenever an error term, grown
 * by m per point, reaches n. The minor step therefore comes late: (0, 0) to
 * (3, 1) visits (0, 0), (1, 0), (2, 1), (3, 1). Walking a line backwards does
 * not in general give the same pixels.
 *
 * Range. Coordinates are 16-bit, but the walk, the clipping and the refresh
 * work in int: n and m reach 65536 and the error term stays below n + m, so
 * a line between any two signed 16-bit points, (-32768, -32768) to
 * (32767, 32767) included, is walked exactly however far its ends lie off
 * the surface: the Each forms hand over, and the blended, anti-aliased and
 * gradient lines (clipped point by point) draw, exactly the points of the
 * whole line's walk; the blended and anti-aliased lines walk only the
 * stretch of it that reaches the clip rectangle. Clipping end points
 * (dux_ClipSegment, the opaque line) keeps every moved coordinate inside the
 * line's bounding box, so nothing wraps.
 * The refresh rectangle keeps its full int width and height: a line longer
 * than 32767 pixels still refreshes its box, which dux_RefreshRect, reading a
 * signed 16-bit width, would drop.
 */

/* Walks the line and calls `point` for every point in walk order, with no
 * clipping, locking or refresh (points may lie outside the surface). */
void dux_SegmentEach(SDL_Surface *surface, Sint16 x1, Sint16 y1, Sint16 x2, Sint16 y2,
                     Uint32 colour, dux_PointFunc point);
void dux_SegmentEachRgb(SDL_Surface *surface, Sint16 x1, Sint16 y1, Sint16 x2, Sint16 y2, Uint8 r,
                        Uint8 g, Uint8 b, dux_PointFunc point);

/* Clips the line to the surface's clip rectangle with dux_ClipSegment and
 * walks the visible part from its (possibly exchanged) first point, writing
 * pixels directly. No locking, no refresh. */
void dux_SegmentRaw(SDL_Surface *surface, Sint16 x1, Sint16 y1, Sint16 x2, Sint16 y2,
                    Uint32 colour);

/* dux_SegmentRaw under the drawing convention; refreshes the bounding box of
 * the unclipped line. */
void dux_Segment(SDL_Surface *surface, Sint16 x1, Sint16 y1, Sint16 x2, Sint16 y2, Uint32 colour);
void dux_SegmentRgb(SDL_Surface *surface, Sint16 x1, Sint16 y1, Sint16 x2, Sint16 y2, Uint8 r,
                    Uint8 g, Uint8 b);

/* Region code of (x, y) against the rectangle left..right, top..bottom
 * (inclusive): 1 left of it, else 2 right of it; plus 8 above it, else 4
 * below it; 0 inside. */
int dux_ClipCode(int x, int y, int left, int top, int right, int bottom);

/* Clips the line (*x1, *y1)-(*x2, *y2) to the surface's clip rectangle in
 * place (Cohen-Sutherland, single-precision slope, moved coordinates truncated
 * toward zero). When only the second point lies outside, the points are
 * exchanged first: the point that moves is always the first. Returns 1 when
 * part of the line is visible, the four values then holding its ends, and 0
 * when none is, the values then possibly moved part of the way. Either way
 * they stay within the line's bounding box. */
int dux_ClipSegment(SDL_Surface *surface, Sint16 *x1, Sint16 *y1, Sint16 *x2, Sint16 *y2);

/* ==== Blended and anti-aliased lines ===================================== */

/* The alpha of the blended outline being drawn: every blended outline
 * operation (lines, circles, ellipses, curves) stores its alpha here before it
 * walks its points, and leaves it holding that value. Starts at 0. */
extern Uint8 dux_pendingAlpha;

/* A dux_PointFunc that blends the colour into (x, y) with dux_pendingAlpha, as
 * dux_StorePixelAlpha does: clipped, no locking, no refresh, the colour stored
 * unchanged when the pending alpha is 255. */
void dux_BlendPendingPixel(SDL_Surface *surface, Sint16 x, Sint16 y, Uint32 colour);

/* Blended line: stores alpha in dux_pendingAlpha, then blends the colour into
 * every point of the line walk once, each point clipped on its own (as
 * dux_BlendPendingPixel would). Alpha 255 stores the colour unchanged, alpha
 * 0 keeps every channel. The Raw form neither locks nor refreshes; the others
 * lock first (a failed lock draws, stores and refreshes nothing) and refresh
 * the unclipped bounding box. */
void dux_SegmentAlphaRaw(SDL_Surface *surface, Sint16 x1, Sint16 y1, Sint16 x2, Sint16 y2,
                         Uint32 colour, Uint8 alpha);
void dux_SegmentAlpha(SDL_Surface *surface, Sint16 x1, Sint16 y1, Sint16 x2, Sint16 y2,
                      Uint32 colour, Uint8 alpha);
void dux_SegmentAlphaRgb(SDL_Surface *surface, Sint16 x1, Sint16 y1, Sint16 x2, Sint16 y2, Uint8 r,
                         Uint8 g, Uint8 b, Uint8 alpha);

/* Anti-aliased line. The walk runs from the upper end point down, one major
 * step at a time, sharing the colour between two neighbours across the minor
 * axis: the near one gets intensity 255 - w and the far one w, where w is the
 * top byte of a 32-bit accumulator that wraps exactly when the pair must move
 * on; its step, the minor extent over the major one in 0.32 fixed point, is
 * formed in 64 bits, so it is right for extents up to 65535. Both end points
 * are set in full (stored at alpha 255, else blended with alpha); with alpha
 * below 255 each intensity I becomes the integer part of I * alpha / 255 in
 * single precision. Every pixel is clipped on its own.
 * Horizontal, vertical and exactly diagonal lines are not anti-aliased: they
 * are dux_SegmentRaw at alpha 255 and dux_SegmentAlphaRaw otherwise.
 * The Raw form neither locks nor refreshes; the others lock first (a failed
 * lock draws and refreshes nothing) and refresh the unclipped bounding box.
 * dux_SmoothSegment and dux_SmoothSegmentRgb draw at alpha 255. */
void dux_SmoothSegmentAlphaRaw(SDL_Surface *surface, Sint16 x1, Sint16 y1, Sint16 x2, Sint16 y2,
                               Uint32 colour, Uint8 alpha);
void dux_SmoothSegmentAlpha(SDL_Surface *surface, Sint16 x1, Sint16 y1, Sint16 x2, Sint16 y2,
                            Uint32 colour, Uint8 alpha);
void dux_SmoothSegmentAlphaRgb(SDL_Surface *surface, Sint16 x1, Sint16 y1, Sint16 x2, Sint16 y2,
                               Uint8 r, Uint8 g, Uint8 b, Uint8 alpha);
void dux_SmoothSegment(SDL_Surface *surface, Sint16 x1, Sint16 y1, Sint16 x2, Sint16 y2,
                       Uint32 colour);
void dux_SmoothSegmentRgb(SDL_Surface *surface, Sint16 x1, Sint16 y1, Sint16 x2, Sint16 y2,
                          Uint8 r, Uint8 g, Uint8 b);

/* ==== Bezier curves ====================================================== */

/*
 * A cubic Bezier curve from (x1, y1) to (x4, y4), pulled towards (x2, y2) and
 * (x3, y3), drawn as 2^level straight segments between samples found by
 * forward differencing in single precision and truncated toward zero. The
 * level is clamped to 1..15 (2 to 32768 segments); a segment whose two ends
 * fall on one pixel is skipped. Each form locks once for the whole curve (a
 * failed lock draws and refreshes nothing) and refreshes one rectangle: the
 * bounding box of P1 and of the segments drawn, so a curve drawing nothing
 * refreshes the pixel at P1.
 *
 * Range. The samples are ints, not 16-bit values: a single-precision sample
 * that drifts past the 16-bit range (the exact curve lies inside the hull of
 * its control points, the walk a little off it) is held within
 * -65536..65535 rather than wrapped to the far side of the plane, and the
 * segments between samples are walked, clipped and refreshed with the int
 * arithmetic of the lines above. Samples within the 16-bit range are never
 * changed by that hold.
 */

/* Opaque segments, each clipped as dux_SegmentRaw clips. */
void dux_Curve(SDL_Surface *surface, Sint16 x1, Sint16 y1, Sint16 x2, Sint16 y2, Sint16 x3,
               Sint16 y3, Sint16 x4, Sint16 y4, int level, Uint32 colour);
void dux_CurveRgb(SDL_Surface *surface, Sint16 x1, Sint16 y1, Sint16 x2, Sint16 y2, Sint16 x3,
                  Sint16 y3, Sint16 x4, Sint16 y4, int level, Uint8 r, Uint8 g, Uint8 b);

/* Blended segments as dux_SegmentAlphaRaw draws them, after storing alpha in
 * dux_pendingAlpha. A joint between two segments belongs to both, so it is
 * blended twice. */
void dux_CurveAlpha(SDL_Surface *surface, Sint16 x1, Sint16 y1, Sint16 x2, Sint16 y2, Sint16 x3,
                    Sint16 y3, Sint16 x4, Sint16 y4, int level, Uint32 colour, Uint8 alpha);
void dux_CurveAlphaRgb(SDL_Surface *surface, Sint16 x1, Sint16 y1, Sint16 x2, Sint16 y2, Sint16 x3,
                       Sint16 y3, Sint16 x4, Sint16 y4, int level, Uint8 r, Uint8 g, Uint8 b,
                       Uint8 alpha);

/* Anti-aliased segments as dux_SmoothSegmentAlphaRaw draws them, each setting
 * its own end points in full. Both switches are off while the segments are
 * drawn and are restored to what they were before the refresh, on every path.
 * dux_SmoothCurve and dux_SmoothCurveRgb draw at alpha 255. */
void dux_SmoothCurveAlpha(SDL_Surface *surface, Sint16 x1, Sint16 y1, Sint16 x2, Sint16 y2,
                          Sint16 x3, Sint16 y3, Sint16 x4, Sint16 y4, int level, Uint32 colour,
                          Uint8 alpha);
void dux_SmoothCurveAlphaRgb(SDL_Surface *surface, Sint16 x1, Sint16 y1, Sint16 x2, Sint16 y2,
                             Sint16 x3, Sint16 y3, Sint16 x4, Sint16 y4, int level, Uint8 r,
                             Uint8 g, Uint8 b, Uint8 alpha);
void dux_SmoothCurve(SDL_Surface *surface, Sint16 x1, Sint16 y1, Sint16 x2, Sint16 y2, Sint16 x3,
                     Sint16 y3, Sint16 x4, Sint16 y4, int level, Uint32 colour);
void dux_SmoothCurveRgb(SDL_Surface *surface, Sint16 x1, Sint16 y1, Sint16 x2, Sint16 y2,
                        Sint16 x3, Sint16 y3, Sint16 x4, Sint16 y4, int level, Uint8 r, Uint8 g,
                        Uint8 b);

/* ==== Gradient lines ===================================================== */

/*
 * Lines whose colour runs from (r1, g1, b1) at (x1, y1) towards (r2, g2, b2)
 * at (x2, y2). Each channel is a 16.16 fixed-point value stepping by
 * ((c2 - c1) * 65536) / n per point of the line walk (n its number of points,
 * the division truncating), so point k carries c1 plus k steps and the last
 * point stops short of c2 unless the two are equal. Every locking form locks
 * first (a failed lock draws and refreshes nothing) and refreshes the
 * unclipped bounding box.
 */

/* Hands every point of the walk, unclipped, to `point` with its colour mapped
 * to the surface's format. No locking, no refresh. */
void dux_GradientSegmentEach(SDL_Surface *surface, Sint16 x1, Sint16 y1, Sint16 x2, Sint16 y2,
                             Uint8 r1, Uint8 g1, Uint8 b1, Uint8 r2, Uint8 g2, Uint8 b2,
                             dux_PointFunc point);

/* Stores every point, each clipped on its own. */
void dux_GradientSegment(SDL_Surface *surface, Sint16 x1, Sint16 y1, Sint16 x2, Sint16 y2,
                         Uint8 r1, Uint8 g1, Uint8 b1, Uint8 r2, Uint8 g2, Uint8 b2);

/* Blends every point with alpha, each clipped on its own; stores alpha in
 * dux_pendingAlpha once the lock is held. */
void dux_GradientSegmentAlpha(SDL_Surface *surface, Sint16 x1, Sint16 y1, Sint16 x2, Sint16 y2,
                              Uint8 r1, Uint8 g1, Uint8 b1, Uint8 r2, Uint8 g2, Uint8 b2,
                              Uint8 alpha);

/* The anti-aliased line of dux_SmoothSegmentAlpha in a gradient: here the
 * channels step by ((end - start) * 65536) / D per major step from the upper
 * end point down (D the major extent), each pair of the walk taking the
 * colour of its step, and each end point is set in full in its own colour,
 * exactly. Horizontal, vertical and exactly diagonal lines are exactly one
 * dux_GradientSegmentAlpha call (its lock and refresh included).
 * dux_SmoothGradientSegment draws at alpha 255. */
void dux_SmoothGradientSegmentAlpha(SDL_Surface *surface, Sint16 x1, Sint16 y1, Sint16 x2,
                                    Sint16 y2, Uint8 r1, Uint8 g1, Uint8 b1, Uint8 r2, Uint8 g2,
                                    Uint8 b2, Uint8 alpha);
void dux_SmoothGradientSegment(SDL_Surface *surface, Sint16 x1, Sint16 y1, Sint16 x2, Sint16 y2,
                               Uint8 r1, Uint8 g1, Uint8 b1, Uint8 r2, Uint8 g2, Uint8 b2);

/* ==== Rectangles ========================================================= */

/* Filled box through one SDL_FillRect; refreshes the unclipped box. */
void dux_FilledBox(SDL_Surface *surface, Sint16 x1, Sint16 y1, Sint16 x2, Sint16 y2,
                   Uint32 colour);
void dux_FilledBoxRgb(SDL_Surface *surface, Sint16 x1, Sint16 y1, Sint16 x2, Sint16 y2, Uint8 r,
                      Uint8 g, Uint8 b);

/* Outline through four SDL_FillRect calls (top, bottom, left, right rows);
 * refreshes the four sides, unclipped: with the corners ordered, the top row
 * short of the right column, the bottom row, and the two columns short of the
 * bottom row. Empty pieces (an outline one pixel wide or high) are dropped. */
void dux_Box(SDL_Surface *surface, Sint16 x1, Sint16 y1, Sint16 x2, Sint16 y2, Uint32 colour);
void dux_BoxRgb(SDL_Surface *surface, Sint16 x1, Sint16 y1, Sint16 x2, Sint16 y2, Uint8 r, Uint8 g,
                Uint8 b);

/* Blends the colour into every pixel of the box clipped to the clip
 * rectangle, and refreshes the clipped box. Unlike the single-pixel blends
 * there is no shortcut at alpha 255: each channel moves 255/256 of the way. A
 * box wholly outside the clip rectangle does nothing at all, not even lock. */
void dux_FilledBoxAlpha(SDL_Surface *surface, Sint16 x1, Sint16 y1, Sint16 x2, Sint16 y2,
                        Uint32 colour, Uint8 alpha);
void dux_FilledBoxAlphaRgb(SDL_Surface *surface, Sint16 x1, Sint16 y1, Sint16 x2, Sint16 y2,
                           Uint8 r, Uint8 g, Uint8 b, Uint8 alpha);

/* Blended outline: four blended sides under one lock, each side including its
 * end corners, so the four corner pixels are blended twice. Refreshes the
 * four sides as dux_Box does. A failed lock draws and refreshes nothing. */
void dux_BoxAlpha(SDL_Surface *surface, Sint16 x1, Sint16 y1, Sint16 x2, Sint16 y2, Uint32 colour,
                  Uint8 alpha);
void dux_BoxAlphaRgb(SDL_Surface *surface, Sint16 x1, Sint16 y1, Sint16 x2, Sint16 y2, Uint8 r,
                     Uint8 g, Uint8 b, Uint8 alpha);

/* Blended axis-parallel lines: dux_FilledBoxAlpha of a one-pixel-high or
 * one-pixel-wide box. The Raw forms neither lock nor refresh (the caller holds
 * the lock if one is needed) and leave both switches as they found them. */
void dux_HorizLineAlpha(SDL_Surface *surface, Sint16 x1, Sint16 x2, Sint16 y, Uint32 colour,
                        Uint8 alpha);
void dux_HorizLineAlphaRgb(SDL_Surface *surface, Sint16 x1, Sint16 x2, Sint16 y, Uint8 r, Uint8 g,
                           Uint8 b, Uint8 alpha);
void dux_HorizLineAlphaRaw(SDL_Surface *surface, Sint16 x1, Sint16 x2, Sint16 y, Uint32 colour,
                           Uint8 alpha);
void dux_VertLineAlpha(SDL_Surface *surface, Sint16 x, Sint16 y1, Sint16 y2, Uint32 colour,
                       Uint8 alpha);
void dux_VertLineAlphaRgb(SDL_Surface *surface, Sint16 x, Sint16 y1, Sint16 y2, Uint8 r, Uint8 g,
                          Uint8 b, Uint8 alpha);
void dux_VertLineAlphaRaw(SDL_Surface *surface, Sint16 x, Sint16 y1, Sint16 y2, Uint32 colour,
                          Uint8 alpha);

/* ==== Seed fill ========================================================== */

/* Fills the region around (x, y) in the colour: every pixel reachable from the
 * seed through horizontal and vertical neighbours, within the clip rectangle,
 * that holds exactly the seed's old raw pixel value. Locks as the drawing
 * convention says (released on every way out) and refreshes nothing: a caller
 * drawing on the screen updates it. A seed outside the clip rectangle, or one
 * that already holds the colour as stored, changes nothing. The region is
 * always filled whole; should memory for its bookkeeping run out, the fill
 * stops and sets "DUX - Out of memory". */
void dux_SeedFill(SDL_Surface *surface, int x, int y, Uint32 colour);
void dux_SeedFillRgb(SDL_Surface *surface, int x, int y, Uint8 r, Uint8 g, Uint8 b);

/* The same fill through dux_ReadPixel and dux_StorePixel, without locking:
 * for a caller that holds the lock. */
void dux_SeedFillAnyDepth(SDL_Surface *surface, int x, int y, Uint32 colour);

/* ==== Circles and ellipses =============================================== */
/*
 * Axis-aligned, around the centre (x, y). Circles follow the midpoint walk,
 * ellipses a circle of the larger radius scaled on the other axis; both are
 * integer-only, in 64-bit terms, so radii up to INT_MAX are exact. Every form
 * but Each takes only the steps (the filled ellipses: the rows) that can
 * reach the clip rectangle, so its cost follows the visible part, whatever
 * the radius; the Each forms walk the whole figure, in proportion to the
 * radius. Every form refreshes
 * (x - rx, y - ry, 2 rx + 1, 2 ry + 1), or (x - r, y - r, 2 r + 1, 2 r + 1),
 * whatever part was visible; a failed lock draws and refreshes nothing.
 * A circle radius below 0 is taken as 0 (the centre alone); ellipse radii
 * below 1 are raised to 1, for drawing and the refresh alike.
 *
 * Outline forms: Each hands every point to `point` in walk order, points
 * that coincide included, with no clipping, locking or refresh; the plain
 * forms store the colour under the drawing convention; the Alpha forms store
 * alpha in dux_pendingAlpha and blend it, a point visited twice being blended
 * twice. The ring visits the eight points (+-cx, +-cy), (+-cy, +-cx) of each
 * step, radius 3 giving (0, 3) twice first; the ellipse visits each point
 * once.
 *
 * Filled forms: one span per row, each row from y - ry to y + ry filled once
 * (a disc of radius 0 fills its centre row twice). The plain forms fill
 * through SDL_FillRect and do not lock; the Alpha forms lock once and blend
 * each span as dux_FilledBoxAlpha would, with no shortcut at alpha 255.
 */
void dux_RingEach(SDL_Surface *surface, Sint16 x, Sint16 y, int r, Uint32 colour,
                  dux_PointFunc point);
void dux_RingEachRgb(SDL_Surface *surface, Sint16 x, Sint16 y, int r, Uint8 red, Uint8 green,
                     Uint8 blue, dux_PointFunc point);
void dux_Ring(SDL_Surface *surface, Sint16 x, Sint16 y, int r, Uint32 colour);
void dux_RingRgb(SDL_Surface *surface, Sint16 x, Sint16 y, int r, Uint8 red, Uint8 green,
                 Uint8 blue);
void dux_RingAlpha(SDL_Surface *surface, Sint16 x, Sint16 y, int r, Uint32 colour, Uint8 alpha);
void dux_RingAlphaRgb(SDL_Surface *surface, Sint16 x, Sint16 y, int r, Uint8 red, Uint8 green,
                      Uint8 blue, Uint8 alpha);
void dux_Disc(SDL_Surface *surface, Sint16 x, Sint16 y, int r, Uint32 colour);
void dux_DiscRgb(SDL_Surface *surface, Sint16 x, Sint16 y, int r, Uint8 red, Uint8 green,
                 Uint8 blue);
void dux_DiscAlpha(SDL_Surface *surface, Sint16 x, Sint16 y, int r, Uint32 colour, Uint8 alpha);
void dux_DiscAlphaRgb(SDL_Surface *surface, Sint16 x, Sint16 y, int r, Uint8 red, Uint8 green,
                      Uint8 blue, Uint8 alpha);

void dux_OvalEach(SDL_Surface *surface, Sint16 x, Sint16 y, int rx, int ry, Uint32 colour,
                  dux_PointFunc point);
void dux_OvalEachRgb(SDL_Surface *surface, Sint16 x, Sint16 y, int rx, int ry, Uint8 red,
                     Uint8 green, Uint8 blue, dux_PointFunc point);
void dux_Oval(SDL_Surface *surface, Sint16 x, Sint16 y, int rx, int ry, Uint32 colour);
void dux_OvalRgb(SDL_Surface *surface, Sint16 x, Sint16 y, int rx, int ry, Uint8 red, Uint8 green,
                 Uint8 blue);
void dux_OvalAlpha(SDL_Surface *surface, Sint16 x, Sint16 y, int rx, int ry, Uint32 colour,
                   Uint8 alpha);
void dux_OvalAlphaRgb(SDL_Surface *surface, Sint16 x, Sint16 y, int rx, int ry, Uint8 red,
                      Uint8 green, Uint8 blue, Uint8 alpha);
/* The filled ellipses skip the rows that cannot reach the clip rectangle
 * (pixels unchanged, as clipping would leave them); every row that can is
 * filled as often, and as wide, as by the whole walk. */
void dux_FilledOval(SDL_Surface *surface, Sint16 x, Sint16 y, int rx, int ry, Uint32 colour);
void dux_FilledOvalRgb(SDL_Surface *surface, Sint16 x, Sint16 y, int rx, int ry, Uint8 red,
                       Uint8 green, Uint8 blue);
void dux_FilledOvalAlpha(SDL_Surface *surface, Sint16 x, Sint16 y, int rx, int ry, Uint32 colour,
                         Uint8 alpha);
void dux_FilledOvalAlphaRgb(SDL_Surface *surface, Sint16 x, Sint16 y, int rx, int ry, Uint8 red,
                            Uint8 green, Uint8 blue, Uint8 alpha);

/* ==== Anti-aliased circles and ellipses ================================== */
/*
 * The rim is shared between the pixel on the walk and a neighbour, by how far
 * the walk lies off the true curve; one square root per shape, integer steps
 * and one single-precision division per step. Radii below 1 are raised to 1.
 * The walk's terms are 64-bit, and 128-bit for radii past 2^19, so radii up
 * to INT_MAX are exact. Pixels are clipped one by one, and every form takes
 * only the steps that can reach the clip rectangle, with their rim pixels or,
 * in the filled forms, the inside they fill, so its cost follows the visible
 * part, whatever the radius. Each form refreshes
 * (x - rx - 1, y - ry, 2 rx + 3, 2 ry + 1): the rim can light a pixel one
 * column beyond the radius across (on flat ellipses, and at radius 1).
 *
 * Outline forms lock once and blend every rim pixel (the top and bottom
 * pixels twice); the Alpha forms scale every intensity by alpha / 255. The
 * filled forms, which have no alpha, blend the rim and fill the inside with
 * SDL_FillRect, locking for each step's blends; if such a lock fails the
 * shape stops there, keeping what was drawn, and nothing is refreshed.
 */
void dux_SmoothOvalAlpha(SDL_Surface *surface, Sint16 x, Sint16 y, int rx, int ry, Uint32 colour,
                         Uint8 alpha);
void dux_SmoothOvalAlphaRgb(SDL_Surface *surface, Sint16 x, Sint16 y, int rx, int ry, Uint8 red,
                            Uint8 green, Uint8 blue, Uint8 alpha);
void dux_SmoothOval(SDL_Surface *surface, Sint16 x, Sint16 y, int rx, int ry, Uint32 colour);
void dux_SmoothOvalRgb(SDL_Surface *surface, Sint16 x, Sint16 y, int rx, int ry, Uint8 red,
                       Uint8 green, Uint8 blue);
void dux_SmoothRingAlpha(SDL_Surface *surface, Sint16 x, Sint16 y, int r, Uint32 colour,
                         Uint8 alpha);
void dux_SmoothRingAlphaRgb(SDL_Surface *surface, Sint16 x, Sint16 y, int r, Uint8 red,
                            Uint8 green, Uint8 blue, Uint8 alpha);
void dux_SmoothRing(SDL_Surface *surface, Sint16 x, Sint16 y, int r, Uint32 colour);
void dux_SmoothRingRgb(SDL_Surface *surface, Sint16 x, Sint16 y, int r, Uint8 red, Uint8 green,
                       Uint8 blue);
/* A step of the filled forms that cannot reach the clip rectangle is skipped:
 * it would change no pixel, and it takes no lock. A shape that misses the
 * clip rectangle locks once, for its two end pixels. */
void dux_SmoothFilledOval(SDL_Surface *surface, Sint16 x, Sint16 y, int rx, int ry, Uint32 colour);
void dux_SmoothFilledOvalRgb(SDL_Surface *surface, Sint16 x, Sint16 y, int rx, int ry, Uint8 red,
                             Uint8 green, Uint8 blue);
void dux_SmoothDisc(SDL_Surface *surface, Sint16 x, Sint16 y, int r, Uint32 colour);
void dux_SmoothDiscRgb(SDL_Surface *surface, Sint16 x, Sint16 y, int r, Uint8 red, Uint8 green,
                       Uint8 blue);

/* ==== Polygons =========================================================== */
/*
 * Polygons through n vertices (vx[i], vy[i]), as SDL_gfx callers hold them,
 * closed from the last vertex back to the first; polylines are open. Vertex
 * coordinates name pixel centres. Triangles are the three-vertex forms.
 *
 * Filled polygons cover pixel (x, y) when the point (x + e, y + d), for e and
 * d positive and vanishingly small, d much smaller than e, lies inside by the
 * fill rule: DUX_EVEN_ODD, an odd winding number (SDL_gfx's and pygame's
 * fill), or DUX_NON_ZERO, any winding number but 0 (SVG's and PostScript's).
 * For a pixel centre exactly on an edge that is the top-left rule: in on a
 * left or top edge, out on a right or bottom one. So polygons that share
 * edges and together cover a region (a triangulated mesh, the slices of a
 * pie, a grid of quads) cover each pixel of it exactly once: no gap, and,
 * blended, no pixel blended twice. A polygon's pixels lie inside the box of
 * its vertices, less its right column and bottom row (the square (0, 0),
 * (4, 0), (4, 4), (0, 4) covers 4 x 4 pixels). Self-intersecting and
 * degenerate polygons (repeated vertices, collinear runs, zero area) follow
 * the same rule, exactly: the arithmetic is integer and every crossing exact.
 * Each covered row is filled as spans, every pixel once; the cost is a sort
 * of the edges plus, for each row that can reach the clip rectangle, a step
 * of each edge crossing it and the visible pixels.
 *
 * The plain forms fill as the plain discs do (directly or through
 * SDL_FillRect, which locks as it needs); the Alpha forms lock once and blend
 * every covered pixel as dux_FilledBoxAlpha would, with no shortcut at alpha
 * 255.
 *
 * Anti-aliased filled polygons (Smooth) treat pixel (x, y) as the unit square
 * centred on (x, y) and cover it by the area of the polygon inside it, by the
 * rule: the signed areas of the edges' pieces in each square are summed,
 * with DUX_NON_ZERO taking the magnitude of the sum (at most 1) and
 * DUX_EVEN_ODD folding it (a sum a counts as the distance from a to the
 * nearest even integer). The sum is over the square as a whole, so where a
 * polygon winds twice over part of a square that part counts twice (the
 * sides of a square wound twice round are whole pixels by either rule).
 * Edges are followed to 1/256 of a pixel, their crossings of each row and
 * column rounded the same way whichever polygon an edge belongs to and
 * whichever way it runs, and areas are summed exactly in units of 1/131072
 * of a pixel: so along an edge two polygons share, running it in opposite
 * directions as neighbours that turn the same way do, their coverages add up
 * to the full pixel exactly. A simple polygon's coverage lies within
 * sqrt(2)/256 of the true area for each edge that passes within 1/512 of the
 * square, and is exact where none does; it does not depend on the clip
 * rectangle. A pixel is drawn with intensity I = coverage x 255 rounded to
 * nearest, one of intensity 255 stored and any other blended; with alpha
 * below 255 each intensity becomes the integer part of I x alpha / 255, as
 * the anti-aliased lines do, and alpha 0 draws nothing and takes no lock.
 * Two shared-edge intensities therefore add up to 255, give or take one.
 * The pixels lie inside the box of the vertices, its right column and bottom
 * row included (half covered along a side that runs on them). The cost is a
 * sort of the edges plus, for each row that can reach the clip rectangle,
 * each edge crossing it, the pixels it passes through there and the visible
 * spans between them; edges left of the clip rectangle cost one step a row,
 * and parts right of it nothing.
 *
 * Outlines and polylines are the library's segments from each vertex to the
 * next: plain ones as dux_Segment draws them (each clipped as a line; a pixel
 * two segments share is stored twice, alike), Alpha ones as
 * dux_SegmentAlpha's walk, Smooth ones as dux_SmoothSegmentAlpha's
 * (dux_SmoothPolygon, dux_SmoothPolyline and dux_SmoothTriangle at alpha
 * 255). In the Alpha and Smooth forms each segment leaves out the pixel of
 * its last end point, which the next segment starts with, so the segments
 * meeting at a vertex blend its pixel once (an open polyline's last segment
 * keeps it; an outline whose vertices all coincide blends that one pixel
 * once). Every other pixel is the whole segment's: an Alpha segment is the
 * first n - 1 points of its n-point walk, not the walk of a shorter line. A
 * zero-length edge (a repeated vertex) adds nothing. Pixels where segments
 * cross or overlap are blended once per segment. A segment whose box misses
 * the clip rectangle costs one test; one that meets it is walked as its
 * segment operation walks it, over its visible part. The Alpha forms store
 * alpha in dux_pendingAlpha, as every blended outline does; the Smooth forms
 * change it only as dux_SmoothSegmentAlpha does, through their straight
 * segments below alpha 255.
 *
 * Textured polygons cover the pixels of the filled polygon with the texture
 * repeated across the plane: pixel (x, y) takes the texture's pixel
 * ((x + texture_dx) mod w, (y + texture_dy) mod h), the remainders taken from
 * 0 to w - 1 and h - 1 whatever the signs (the sums never overflow), copied
 * as SDL_BlitSurface copies it: converted to the target's format, the
 * texture's colour key and alpha (surface or per-pixel) honoured as the
 * texture has them set. Each span is blitted in pieces cut where the texture
 * repeats, top row first and left to right (a texture that is the target
 * itself is read as the earlier pieces left it), at most m / w + 2 blits for
 * a span m pixels wide. A texture 0 pixels wide or high draws nothing, and
 * so does a target of fewer than 8 bits a pixel, or a target or texture of
 * 8 bits or fewer without a palette (which SDL's blits cannot map). SDL's
 * blits reach no texture column or row past 32767, so a texture more than
 * 32768 pixels wide or high is refused. SDL 1.2 blits neither to nor from a
 * locked surface, so this form takes no lock of its own (each blit locks
 * what SDL needs), and a target or texture the caller holds locked fails at
 * the first blit. A failed blit ends the drawing: the pieces before it stay,
 * and nothing is refreshed.
 *
 * Every form but the textured one locks (when it must) once; each draws and
 * refreshes the box of the vertices, unclipped, whatever part was visible.
 * Each returns 0 when it drew (visible or not) and -1, having drawn and
 * refreshed nothing (but for a failed blit), with the error text: "DUX - Null
 * surface"; "DUX - Null vertex array" (vx or vy null); "DUX - Too few
 * vertices" (n below 3, below 2 for a polyline); "DUX - Unknown fill rule";
 * "DUX - Null texture"; "DUX - Texture too large"; "DUX - Out of memory" (a
 * filled polygon's edges are held while it is scanned: 64 bytes for each of
 * up to n edges; an anti-aliased one's 80 bytes an edge, and 16 bytes and a
 * bit for each column of the clip rectangle that the vertices span); or
 * SDL's own text when a lock or a blit fails.
 */
/* The fill rules, passed as `rule`. */
enum { DUX_EVEN_ODD = 0, DUX_NON_ZERO = 1 };

int dux_FilledPolygon(SDL_Surface *surface, const Sint16 *vx, const Sint16 *vy, int n, int rule,
                      Uint32 colour);
int dux_FilledPolygonRgb(SDL_Surface *surface, const Sint16 *vx, const Sint16 *vy, int n, int rule,
                         Uint8 r, Uint8 g, Uint8 b);
int dux_FilledPolygonAlpha(SDL_Surface *surface, const Sint16 *vx, const Sint16 *vy, int n,
                           int rule, Uint32 colour, Uint8 alpha);
int dux_FilledPolygonAlphaRgb(SDL_Surface *surface, const Sint16 *vx, const Sint16 *vy, int n,
                              int rule, Uint8 r, Uint8 g, Uint8 b, Uint8 alpha);
int dux_SmoothFilledPolygon(SDL_Surface *surface, const Sint16 *vx, const Sint16 *vy, int n,
                            int rule, Uint32 colour);
int dux_SmoothFilledPolygonRgb(SDL_Surface *surface, const Sint16 *vx, const Sint16 *vy, int n,
                               int rule, Uint8 r, Uint8 g, Uint8 b);
int dux_SmoothFilledPolygonAlpha(SDL_Surface *surface, const Sint16 *vx, const Sint16 *vy, int n,
                                 int rule, Uint32 colour, Uint8 alpha);
int dux_SmoothFilledPolygonAlphaRgb(SDL_Surface *surface, const Sint16 *vx, const Sint16 *vy,
                                    int n, int rule, Uint8 r, Uint8 g, Uint8 b, Uint8 alpha);
int dux_TexturedPolygon(SDL_Surface *surface, const Sint16 *vx, const Sint16 *vy, int n, int rule,
                        SDL_Surface *texture, int texture_dx, int texture_dy);

int dux_Polygon(SDL_Surface *surface, const Sint16 *vx, const Sint16 *vy, int n, Uint32 colour);
int dux_PolygonRgb(SDL_Surface *surface, const Sint16 *vx, const Sint16 *vy, int n, Uint8 r,
                   Uint8 g, Uint8 b);
int dux_PolygonAlpha(SDL_Surface *surface, const Sint16 *vx, const Sint16 *vy, int n,
                     Uint32 colour, Uint8 alpha);
int dux_PolygonAlphaRgb(SDL_Surface *surface, const Sint16 *vx, const Sint16 *vy, int n, Uint8 r,
                        Uint8 g, Uint8 b, Uint8 alpha);
int dux_SmoothPolygon(SDL_Surface *surface, const Sint16 *vx, const Sint16 *vy, int n,
                      Uint32 colour);
int dux_SmoothPolygonRgb(SDL_Surface *surface, const Sint16 *vx, const Sint16 *vy, int n, Uint8 r,
                         Uint8 g, Uint8 b);
int dux_SmoothPolygonAlpha(SDL_Surface *surface, const Sint16 *vx, const Sint16 *vy, int n,
                           Uint32 colour, Uint8 alpha);
int dux_SmoothPolygonAlphaRgb(SDL_Surface *surface, const Sint16 *vx, const Sint16 *vy, int n,
                              Uint8 r, Uint8 g, Uint8 b, Uint8 alpha);

int dux_Polyline(SDL_Surface *surface, const Sint16 *vx, const Sint16 *vy, int n, Uint32 colour);
int dux_PolylineRgb(SDL_Surface *surface, const Sint16 *vx, const Sint16 *vy, int n, Uint8 r,
                    Uint8 g, Uint8 b);
int dux_PolylineAlpha(SDL_Surface *surface, const Sint16 *vx, const Sint16 *vy, int n,
                      Uint32 colour, Uint8 alpha);
int dux_PolylineAlphaRgb(SDL_Surface *surface, const Sint16 *vx, const Sint16 *vy, int n, Uint8 r,
                         Uint8 g, Uint8 b, Uint8 alpha);
int dux_SmoothPolyline(SDL_Surface *surface, const Sint16 *vx, const Sint16 *vy, int n,
                       Uint32 colour);
int dux_SmoothPolylineRgb(SDL_Surface *surface, const Sint16 *vx, const Sint16 *vy, int n, Uint8 r,
                          Uint8 g, Uint8 b);
int dux_SmoothPolylineAlpha(SDL_Surface *surface, const Sint16 *vx, const Sint16 *vy, int n,
                            Uint32 colour, Uint8 alpha);
int dux_SmoothPolylineAlphaRgb(SDL_Surface *surface, const Sint16 *vx, const Sint16 *vy, int n,
                               Uint8 r, Uint8 g, Uint8 b, Uint8 alpha);

/* Triangles: the polygon forms above through (x1, y1), (x2, y2), (x3, y3); the
 * filled ones with either rule, which agree on a triangle. */
int dux_FilledTriangle(SDL_Surface *surface, Sint16 x1, Sint16 y1, Sint16 x2, Sint16 y2, Sint16 x3,
                       Sint16 y3, Uint32 colour);
int dux_FilledTriangleRgb(SDL_Surface *surface, Sint16 x1, Sint16 y1, Sint16 x2, Sint16 y2,
                          Sint16 x3, Sint16 y3, Uint8 r, Uint8 g, Uint8 b);
int dux_FilledTriangleAlpha(SDL_Surface *surface, Sint16 x1, Sint16 y1, Sint16 x2, Sint16 y2,
                            Sint16 x3, Sint16 y3, Uint32 colour, Uint8 alpha);
int dux_FilledTriangleAlphaRgb(SDL_Surface *surface, Sint16 x1, Sint16 y1, Sint16 x2, Sint16 y2,
                               Sint16 x3, Sint16 y3, Uint8 r, Uint8 g, Uint8 b, Uint8 alpha);
int dux_SmoothFilledTriangle(SDL_Surface *surface, Sint16 x1, Sint16 y1, Sint16 x2, Sint16 y2,
                             Sint16 x3, Sint16 y3, Uint32 colour);
int dux_SmoothFilledTriangleRgb(SDL_Surface *surface, Sint16 x1, Sint16 y1, Sint16 x2, Sint16 y2,
                                Sint16 x3, Sint16 y3, Uint8 r, Uint8 g, Uint8 b);
int dux_SmoothFilledTriangleAlpha(SDL_Surface *surface, Sint16 x1, Sint16 y1, Sint16 x2, Sint16 y2,
                                  Sint16 x3, Sint16 y3, Uint32 colour, Uint8 alpha);
int dux_SmoothFilledTriangleAlphaRgb(SDL_Surface *surface, Sint16 x1, Sint16 y1, Sint16 x2,
                                     Sint16 y2, Sint16 x3, Sint16 y3, Uint8 r, Uint8 g, Uint8 b,
                                     Uint8 alpha);
int dux_Triangle(SDL_Surface *surface, Sint16 x1, Sint16 y1, Sint16 x2, Sint16 y2, Sint16 x3,
                 Sint16 y3, Uint32 colour);
int dux_TriangleRgb(SDL_Surface *surface, Sint16 x1, Sint16 y1, Sint16 x2, Sint16 y2, Sint16 x3,
                    Sint16 y3, Uint8 r, Uint8 g, Uint8 b);
int dux_TriangleAlpha(SDL_Surface *surface, Sint16 x1, Sint16 y1, Sint16 x2, Sint16 y2, Sint16 x3,
                      Sint16 y3, Uint32 colour, Uint8 alpha);
int dux_TriangleAlphaRgb(SDL_Surface *surface, Sint16 x1, Sint16 y1, Sint16 x2, Sint16 y2,
                         Sint16 x3, Sint16 y3, Uint8 r, Uint8 g, Uint8 b, Uint8 alpha);
int dux_SmoothTriangle(SDL_Surface *surface, Sint16 x1, Sint16 y1, Sint16 x2, Sint16 y2, Sint16 x3,
                       Sint16 y3, Uint32 colour);
int dux_SmoothTriangleRgb(SDL_Surface *surface, Sint16 x1, Sint16 y1, Sint16 x2, Sint16 y2,
                          Sint16 x3, Sint16 y3, Uint8 r, Uint8 g, Uint8 b);
int dux_SmoothTriangleAlpha(SDL_Surface *surface, Sint16 x1, Sint16 y1, Sint16 x2, Sint16 y2,
                            Sint16 x3, Sint16 y3, Uint32 colour, Uint8 alpha);
int dux_SmoothTriangleAlphaRgb(SDL_Surface *surface, Sint16 x1, Sint16 y1, Sint16 x2, Sint16 y2,
                               Sint16 x3, Sint16 y3, Uint8 r, Uint8 g, Uint8 b, Uint8 alpha);

/* ==== Bitmap fonts ======================================================= */
/*
 * A bitmap font is a set of glyphs cut from one image, in one of two layouts:
 *
 *   fixed grid   256 equal cells side by side in one row, cell n holding
 *                character code n; cell width = image width / 256.
 *   marked       the top row holds runs of a marker colour (the colour of
 *                pixel (0, 0)); glyph k, for character code 33 + k, is cut from
 *                the middle of run k to the middle of run k + 1, from row 1
 *                down. It is drawn half a run left of the pen and the pen moves
 *                on by the clear gap between the runs, so neighbouring glyphs
 *                overlap by the marker columns, which the colour key hides.
 *
 * In both layouts the image's bottom-left pixel is the background colour.
 */
typedef struct dux_BitmapFont {
    SDL_Surface *surface; /* the glyph image, owned by the font */
    Sint16 cell_width;    /* fixed grid: cell width; marked: width of the glyph
                             cut last (0 at creation) */
    Sint16 cell_height;   /* glyph height */
    Sint16 *marks;        /* marked: start and first column after each run;
                             null for a fixed grid */
    Sint16 top_row;       /* first image row of the glyphs: 0 grid, 1 marked */
    Uint32 background;    /* raw value of the bottom-left pixel */
    Sint16 glyph_count;   /* 256 for a grid; marked: the number of runs */
} dux_BitmapFont;

/* Creation flags, combined with |. */
enum {
    DUX_FONT_KEYED = 0x01,       /* the background becomes the colour key */
    DUX_FONT_MARKED = 0x02,      /* marked layout; keyed, format kept */
    DUX_FONT_KEEP_FORMAT = 0x04, /* no conversion to the display format */
    DUX_FONT_TWO_COLOUR = 0x08,  /* 8-bit image, background index 0 (black),
                                    all else index 1 (white); only without
                                    MARKED and KEEP_FORMAT */
    DUX_FONT_ADOPT = 0x80        /* the font takes the given surface over */
};

/* A font from a surface. Without DUX_FONT_ADOPT the surface stays the
 * caller's, unchanged. With it the surface passes to the library at the call,
 * whether creation succeeds or fails: the font uses it directly when no
 * conversion is made and frees it after a conversion, and a failed creation
 * frees it. Null on failure, with "DUX - Out of memory" or
 * "DUX - Locking error"; a null surface gives "DUX - Null surface". The image is read (marker
 * runs, background) under one lock when SDL says it must be locked; if that lock fails the font is
 * still returned, with background 0, no colour key and no marker runs. */
dux_BitmapFont *dux_CreateBitmapFont(SDL_Surface *source, int flags);

/* A font from an image file in any format SDL_image reads (flags plus
 * DUX_FONT_ADOPT). Null on failure, with "DUX - Couldn't load font file: "
 * and the path when the file cannot be read. */
dux_BitmapFont *dux_OpenBitmapFont(const char *path, int flags);

/* Frees the font, its image and its marks. Null is allowed. */
void dux_CloseBitmapFont(dux_BitmapFont *font);

/* Draws the text's bytes (codes 0 to 255) at (x, y) on `target` (null:
 * measure only), one blit per glyph, then refreshes the returned rectangle:
 * x, y, the pen's advance plus the final cell_width, and cell_height. A fixed
 * grid draws a cell for every code, spaces and control codes included; a
 * marked font advances by its first gap for codes without a glyph, or not at
 * all when it has fewer than two runs. Glyphs whose position does not fit a
 * signed 16-bit coordinate are skipped, never drawn wrapped around; the
 * rectangle's x and y saturate to the signed and its width and height to the
 * unsigned 16-bit range. Returns 0, 0, 0, 0 for a null font (with
 * "DUX - Null font"), a null text, or when x is beyond the target's width or
 * y beyond its height. */
SDL_Rect dux_BitmapTextOut(SDL_Surface *target, dux_BitmapFont *font, const char *text, int x,
                           int y);

/* dux_BitmapTextOut at (0, 0) with no target. */
SDL_Rect dux_BitmapTextSize(dux_BitmapFont *font, const char *text);

/* Formats like printf, keeping the first 255 characters of the result, and
 * draws it with dux_BitmapTextOut; a null format is a null text. */
SDL_Rect dux_BitmapPrintf(SDL_Surface *target, dux_BitmapFont *font, int x, int y,
                          const char *format, ...) DUX_PRINTF_FORMAT(5, 6);

/* cell_height and cell_width; 0 for a null font, with "DUX - Null font". */
int dux_BitmapFontHeight(const dux_BitmapFont *font);
int dux_BitmapFontWidth(const dux_BitmapFont *font);

/* Recolours the glyphs for good. A palette image gets entries 0 and 1 set to
 * black and the colour; 1-, 2- and 4-byte images get every pixel that is not
 * the background set to the colour; 3-byte images are left as they are. No
 * refresh; the image is locked only when SDL says it must be (an SDL may
 * run-length encode a font drawn with alpha), and left unchanged if that lock
 * fails.
 * Null is allowed. */
void dux_SetBitmapFontColour(dux_BitmapFont *font, Uint8 r, Uint8 g, Uint8 b);

/* Draws the font blended at `alpha` from now on (SDL_SRCALPHA | SDL_RLEACCEL).
 * The font must not be null. */
void dux_SetBitmapFontAlpha(dux_BitmapFont *font, Uint8 alpha);

/* ==== Surfaces from outside ============================================== */

/* Surfaces of fewer than 8 bits per pixel pack several pixels into a byte;
 * the library does not write them: pixel stores and drawing leave them
 * unchanged, dux_ReadPixel reads 0, dux_RowIndex gives -1, and a bitmap font
 * that would keep such an image fails with "DUX - Unsupported surface format".
 *
 * 1 when SDL's conversions and blits can read `surface`, 0 when not: its
 * width and height must not be negative, a surface of one byte per pixel
 * needs palette colours and, if keyed, a key that is one of their indices
 * (SDL reads every such surface as palette indices), and the colour masks of
 * a deeper one must lie within its bits per pixel. Loaders accept files that
 * yield each of these faults, so check what comes
 * from outside before converting or blitting it; bitmap font creation does
 * so itself. */
int dux_SurfaceIsConvertible(const SDL_Surface *surface);

/* ==== TrueType fonts ===================================================== */
/*
 * Outline fonts through FreeType: any face FreeType reads, opened from a file
 * or an SDL_RWops stream at a point size and resolution, measured in whole
 * pixels and rendered from a per-font cache of glyph metrics and 8-bit
 * coverage images.
 *
 * Vocabulary. The baseline is the line the letters sit on; a font's ascent is
 * the number of pixels from the top of a line to the baseline, its descent the
 * (negative) extent below it, its height ascent - descent + 1, the height of
 * every rendered text. A glyph's advance is how far the pen moves after it;
 * its box (min_x to max_x, min_y to max_y) lies relative to the pen on the
 * baseline and may start left of the pen (a negative left bearing).
 *
 * dux_OutlineFont is opaque: its record holds FreeType's own types, which a
 * program using the library need not see. Everything in it is read through
 * the operations below.
 *
 * Start the engine once with dux_OutlineEngineStart before opening a font;
 * it stops by itself at process exit. The engine, the render mode and every
 * font's cache are process-wide and unsynchronised.
 *
 * The glyph cache. Each glyph is loaded and rendered by FreeType once per
 * font, size and style, codes above 255 included: codes 0 to 255 have a
 * record each, and codes above share 1024 records by code modulo 1024, so
 * looking up 300, 301 and 300 loads 300 once, while two codes 1024 apart
 * reload each other. The coverage images a font keeps total at most 16 MiB;
 * the image that would pass that lets every other go, to be rendered again
 * when next drawn (metrics stay), so what is drawn never depends on it.
 *
 * Limits from the size. No sane face draws outside a box of eight ems plus
 * eight pixels each way around its line. A font whose line (its height) is
 * higher than that is not rendered ("DUX - Out of memory"), and a glyph whose
 * image would be wider or higher than that, or of more than 2^24 pixels, is
 * left out of rendered text, as a glyph that cannot be rendered is; both only
 * come of hostile or broken metrics. Measuring is not limited.
 *
 * Null arguments: every operation below that takes a font treats a null font
 * as nothing to do, returning its failure value (0, null, -1 or
 * {0, 0, 0, 0}) with "DUX - Null font" where it has one.
 */
typedef struct dux_OutlineFont dux_OutlineFont;

/* Style flags, combined with |. */
enum {
    DUX_OUTLINE_NORMAL = 0,
    DUX_OUTLINE_BOLD = 1,     /* glyphs smeared right by bold_extra columns
                                 (height in pixels per em / 10), the pen
                                 advancing that much further per glyph; the
                                 smear costs time linear in the image width */
    DUX_OUTLINE_ITALIC = 2,   /* outlines slanted right by 0.207 x height at
                                 the top, glyphs widened by that */
    DUX_OUTLINE_UNDERLINE = 4 /* rendered text carries an underline */
};

/* Starts FreeType once per process and registers its stop at exit. 0 on
 * success or when already started; -1 with "DUX - Couldn't init FreeType
 * engine". */
int dux_OutlineEngineStart(void);

/* Opens face `face_index` of the font data in `source`, from its current
 * position to its end, at `point_size` points and xdpi by ydpi dots per inch.
 * The stream must be seekable and stays in use until the font is closed; with
 * `close_source` non-zero the font closes it then, and also when opening
 * fails. A face with only bitmap strikes takes the point size as the index of
 * a strike: one past the last selects the last, a negative one the first.
 * Null on failure, with "DUX - Freetype not initialized", "DUX - Can't seek in
 * font stream", "DUX - Out of memory", "DUX - Couldn't open font face" or
 * "DUX - Couldn't set font size". A negative face index (which FreeType
 * takes as a question about the file, giving a face that cannot be sized) is
 * a face that cannot be opened. A null stream fails with SDL's own error. */
dux_OutlineFont *dux_OutlineOpenStreamFace(SDL_RWops *source, int close_source, int point_size,
                                           int face_index, int xdpi, int ydpi);
/* Face 0. */
dux_OutlineFont *dux_OutlineOpenStream(SDL_RWops *source, int close_source, int point_size,
                                       int xdpi, int ydpi);
/* Opens the file ("rb") as a stream the font closes. A file that cannot be
 * opened fails with SDL's own error text. */
dux_OutlineFont *dux_OutlineOpenFileFace(const char *path, int point_size, int face_index,
                                         int xdpi, int ydpi);
/* Face 0 at 96 by 96 dpi. */
dux_OutlineFont *dux_OutlineOpenFile(const char *path, int point_size);

/* Frees the font, its glyph cache, its face and, if it owns it, its stream.
 * Null is allowed. */
void dux_OutlineClose(dux_OutlineFont *font);

/* A new size (the style stays): empties the cache and recomputes the metrics.
 * 0, or -1 with "DUX - Couldn't set font size", the font then keeping its
 * previous metrics, or with "DUX - Null font". dux_OutlineResize is at 96 by
 * 96 dpi. */
int dux_OutlineResizeDpi(dux_OutlineFont *font, int point_size, int xdpi, int ydpi);
int dux_OutlineResize(dux_OutlineFont *font, int point_size);

/* Line metrics in pixels (0 for a null font): the height of a rendered line,
 * the ascent above and the descent (negative) below the baseline, and the
 * recommended distance between baselines. */
int dux_OutlineHeight(const dux_OutlineFont *font);
int dux_OutlineAscent(const dux_OutlineFont *font);
int dux_OutlineDescent(const dux_OutlineFont *font);
int dux_OutlineLineStep(const dux_OutlineFont *font);

/* The number of faces in the font's file; non-zero when the face is fixed
 * width; the family and style names, owned by the font (null when the face
 * has none). */
long dux_OutlineFaceCount(const dux_OutlineFont *font);
long dux_OutlineIsMonospace(const dux_OutlineFont *font);
const char *dux_OutlineFamily(const dux_OutlineFont *font);
const char *dux_OutlineStyleLabel(const dux_OutlineFont *font);

/* The glyph box of `code` in the current style and its advance, in pixels
 * relative to the pen on the baseline, stored through the pointers that are
 * not null. Loads the glyph into the cache either way (see the glyph cache
 * above). 0, or -1 when the glyph cannot be loaded. */
int dux_OutlineGlyphBox(dux_OutlineFont *font, Uint16 code, int *min_x, int *max_x, int *min_y,
                        int *max_y, int *advance);

/* Sets the style flags (which empties the glyph cache) and reads them. */
void dux_OutlineSetStyle(dux_OutlineFont *font, int style);
int dux_OutlineStyle(const dux_OutlineFont *font);

/* ==== TrueType text ====================================================== */
/*
 * Text is a zero-terminated array of 16-bit character codes. The code 0xFEFF
 * anywhere in it switches byte swapping off for the rest of the text, 0xFFFE
 * switches it on; neither is measured or drawn. Every other code is byte
 * swapped while swapping is on. Swapping starts as the swap default says.
 *
 * Rendering makes a new surface exactly as wide as the text measures and as
 * high as the font, in the process-wide render mode:
 *   solid    8-bit palette, entry 0 the background, 1 the foreground; a pixel
 *            is 1 where a glyph's coverage is 128 or more;
 *   shaded   (the default) 8-bit palette, entry i running from the background
 *            (0) to the foreground (255): each channel bg + i * (fg - bg) / 255
 *            truncated; a pixel is the glyph's coverage;
 *   blended  32-bit, R G B A from the top byte down: background colour at
 *            alpha 0, glyph pixels OR foreground colour with alpha coverage
 *            (scaled by level / 255 below level 255).
 * Glyphs are combined by bitwise OR where they overlap. The first glyph is
 * moved right by its negative left bearing, so nothing is cut off.
 */

/* Render modes and the swap default (0 at start). */
void dux_OutlineSolidMode(void);
void dux_OutlineShadedMode(void);
void dux_OutlineBlendedMode(void);
void dux_OutlineSwapUnicode(int swapped);

/* {0, 0, width, font height} of the text; {0, 0, 0, 0} when the engine is
 * not started, the font is null, the text is null or a glyph cannot be
 * loaded. A text wider than 65535 pixels measures {0, 0, 0, 0} with
 * "DUX - Out of memory". */
SDL_Rect dux_OutlineMeasure(dux_OutlineFont *font, const Uint16 *text);
/* The same for a Latin-1 byte text ("DUX - Out of memory" and {0, 0, 0, 0}
 * when its conversion cannot be allocated); a null text measures as the
 * 16-bit form's does. */
SDL_Rect dux_OutlineMeasureLatin1(dux_OutlineFont *font, const char *text);

/* Renders the text into a new software surface owned by the caller (free it
 * with SDL_FreeSurface), at `level` 0 to 255 (values outside are clamped),
 * which only blended mode uses. Null with "DUX - Text has zero width" for a
 * text that measures 0 wide, or "DUX - Out of memory" when the surface cannot
 * be made (also when it would be wider or higher than SDL can address, or
 * the font's line passes its limit, see above). A glyph that cannot be
 * rendered is left out. dux_OutlineRender is level 255. */
SDL_Surface *dux_OutlineRenderAlpha(dux_OutlineFont *font, const Uint16 *text, SDL_Color fg,
                                    SDL_Color bg, int level);
SDL_Surface *dux_OutlineRender(dux_OutlineFont *font, const Uint16 *text, SDL_Color fg,
                               SDL_Color bg);

/* Writes text onto `target` with its baseline at y: renders it (colours given
 * as pixel values of the target, or as components), blits it to
 * (x, y - ascent) with the background transparent and `level` as the surface
 * alpha, refreshes that rectangle and returns it; {0, 0, 0, 0} when nothing
 * was rendered (the error text then says why: "DUX - Null surface" for a null
 * target, "DUX - Null font", "DUX - Text has zero width" also for a null
 * text). The Latin-1 and UTF-8 forms convert the text first. */
SDL_Rect dux_OutlineWriteUnicode(SDL_Surface *target, dux_OutlineFont *font, const Uint16 *text,
                                 Sint16 x, Sint16 y, Uint32 fg, Uint32 bg, int level);
SDL_Rect dux_OutlineWriteUnicodeRgb(SDL_Surface *target, dux_OutlineFont *font, const Uint16 *text,
                                    Sint16 x, Sint16 y, Uint8 fg_r, Uint8 fg_g, Uint8 fg_b,
                                    Uint8 bg_r, Uint8 bg_g, Uint8 bg_b, int level);
SDL_Rect dux_OutlineWriteLatin1(SDL_Surface *target, dux_OutlineFont *font, const char *text,
                                Sint16 x, Sint16 y, Uint32 fg, Uint32 bg, int level);
SDL_Rect dux_OutlineWriteLatin1Rgb(SDL_Surface *target, dux_OutlineFont *font, const char *text,
                                   Sint16 x, Sint16 y, Uint8 fg_r, Uint8 fg_g, Uint8 fg_b,
                                   Uint8 bg_r, Uint8 bg_g, Uint8 bg_b, int level);
SDL_Rect dux_OutlineWriteUtf8(SDL_Surface *target, dux_OutlineFont *font, const char *text,
                              Sint16 x, Sint16 y, Uint32 fg, Uint32 bg, int level);
SDL_Rect dux_OutlineWriteUtf8Rgb(SDL_Surface *target, dux_OutlineFont *font, const char *text,
                                 Sint16 x, Sint16 y, Uint8 fg_r, Uint8 fg_g, Uint8 fg_b,
                                 Uint8 bg_r, Uint8 bg_g, Uint8 bg_b, int level);
/* Formats like printf, keeps the first 255 characters of the result and
 * writes them as a Latin-1 text; a null format is a null text. */
SDL_Rect dux_OutlineWriteFormat(SDL_Surface *target, dux_OutlineFont *font, Sint16 x, Sint16 y,
                                Uint8 fg_r, Uint8 fg_g, Uint8 fg_b, Uint8 bg_r, Uint8 bg_g,
                                Uint8 bg_b, int level, const char *format, ...)
    DUX_PRINTF_FORMAT(12, 13);

/* Byte texts to 16-bit texts. The buffer forms write at most n units and a
 * terminating 0 (the buffer needs n + 1 units) and return the buffer; they
 * read only the first n bytes. Latin-1 takes each byte as its code. UTF-8 is
 * decoded without validation, one unit per sequence as its lead byte says
 * (a four-byte sequence keeps the low 16 bits of its code point, a stray
 * continuation byte stands for itself); a sequence cut off by the end of the
 * n bytes is dropped. The Dup forms convert a zero-terminated text into a new
 * text the caller frees with free(); null with "DUX - Out of memory". A null
 * text is no text: the buffer forms write the empty text (a null buffer gives
 * null), the Dup forms return null and leave the error text alone. */
Uint16 *dux_Latin1ToUnicode(Uint16 *buffer, const char *text, int n);
Uint16 *dux_Latin1ToUnicodeDup(const char *text);
Uint16 *dux_Utf8ToUnicode(Uint16 *buffer, const char *text, int n);
Uint16 *dux_Utf8ToUnicodeDup(const char *text);

#ifdef __cplusplus
} /* extern "C" */
#endif

/* ==== Text editor (C++) ================================================== */
#ifdef __cplusplus
#include <cstddef>
#include <string>

/*
 * One line of editable 16-bit text (the codes SDL puts in a key event's
 * `unicode` field when Unicode translation is on) with an insertion cursor,
 * driven by SDL key events. Byte strings enter and leave as codes 0 to 255.
 *
 * The text is a doubly linked list of one node per character plus one node
 * for the cursor, which stands at the insertion point and carries a printable
 * glyph, so that the text read "with the cursor" already shows it:
 *
 *   first                                  last
 *   [p] <-> [s] <-> [|] <-> [q] <-> [r]          "ps|qr", cursor after "ps"
 *                   cursor
 *
 * Every edit and cursor move relinks at most a few nodes in constant time;
 * only clearing, replacing and reading the whole text walk the list.
 *
 * Edits and moves return true when they changed the text or the cursor's
 * place, and then set `dirty`; false means refused, with nothing changed,
 * `dirty` included. The editor never clears `dirty`: that is its owner's
 * business (a text object clears it once it has drawn the change).
 *
 * The fields may be read freely; change them only through the operations,
 * except `dirty`. Nodes are allocated with new: a failed allocation throws
 * std::bad_alloc and leaves a well-formed editor behind (a refused or failed
 * insertion changes nothing; a replacement may stop part way).
 */
struct dux_TextNode {
    Uint16 character;       /* the cursor node holds the cursor glyph */
    dux_TextNode *next;     /* null for the last node */
    dux_TextNode *previous; /* null for the first node */
};

class dux_TextEditor {
  public:
    dux_TextNode *first;  /* never null; may be the cursor node */
    dux_TextNode *last;   /* never null; may be the cursor node */
    dux_TextNode *cursor; /* never null */
    Uint16 cursor_glyph;  /* given to a re-created cursor node; 124 ('|') */
    Uint32 char_count;    /* character nodes, the cursor not counted */
    Uint32 char_limit;    /* most characters typing may reach; 0: no limit */
    bool dirty;           /* set by every change of text or cursor place */

    /* Empty text: the cursor node alone, no limit, not dirty. */
    dux_TextEditor();
    virtual ~dux_TextEditor();
    dux_TextEditor(const dux_TextEditor &) = delete;
    dux_TextEditor &operator=(const dux_TextEditor &) = delete;

    /* Inserts `ch` before the cursor; false when the limit is reached
     * (char_limit not 0 and char_count >= char_limit). */
    bool typeChar(Uint16 ch);
    /* Delete the character before / after the cursor; false when none. */
    bool eraseBefore();
    bool eraseAfter();
    /* Move the cursor one character towards the start / end; false there. */
    bool stepBack();
    bool stepForward();
    /* Move the cursor before the first / after the last character; false
     * when it is there already. */
    bool jumpHome();
    bool jumpEnd();
    /* Exchanges the places of two nodes of this editor's list, adjacent or
     * not; false (nothing changed) when either is null or both are the same
     * node. Both must belong to this editor: that is not checked. */
    bool exchangeNodes(dux_TextNode *a, dux_TextNode *b);

    /* Empties the text, the cursor node re-created with cursor_glyph; sets
     * `dirty` only when there was text. */
    void wipe();
    /* Replace the text, as wipe() followed by typeChar() for each character
     * in order: characters past the limit are dropped, and the cursor ends
     * after the last one kept. assignBytes takes every byte of the string,
     * zero bytes included, as a code 0 to 255; assignWide the characters up
     * to the first 0 (null: nothing changes); assignFormatted the bytes that
     * printf would write, of which the first 255 are kept (null format:
     * nothing changes). */
    void assignBytes(const std::string &bytes);
    void assignWide(const Uint16 *text);
    void assignFormatted(const char *format, ...) DUX_PRINTF_FORMAT(2, 3);

    /* The text as bytes (the low 8 bits of each character), with the
     * cursor's glyph in its place when `with_cursor`. */
    std::string toBytes(bool with_cursor) const;
    /* The text as a new zero-terminated array, with the cursor's glyph when
     * `with_cursor`; the caller frees it with delete[]. */
    Uint16 *toWide(bool with_cursor) const;

    /* Applies a key-down event (others, and null, give false), by its key
     * symbol alone, modifiers ignored: Backspace and Delete erase before and
     * after the cursor, Left, Right, Home and End move it, Return and keypad
     * Enter do nothing, and any other key types its non-zero `unicode`
     * character, control characters included. True when the text or the
     * cursor's place changed. This is the form a subclass overrides; the
     * editor itself never writes to the event. */
    virtual bool feedEvent(SDL_Event *event);
    /* The same for a read-only event: the overridable form above is handed
     * a copy, so an override sees it and the caller's event stays as it was.
     * Null gives false without reaching an override. */
    bool feedEvent(const SDL_Event *event);
    bool feedEvent(std::nullptr_t);

    /* Sets char_limit (0: none). A limit below char_count keeps the text and
     * only refuses further insertions. */
    void setCharLimit(Uint32 limit);
    Uint32 charCount() const;
};

#endif /* __cplusplus */

/* ==== Shapes, sprites and the screen update manager (C++) ================ */
/*
 * Objects that remember where they were drawn, so that moving pictures are
 * drawn, erased and brought to the screen with the least work. One frame of
 * animation is, for each shape: erase (at the rectangle of its last paint),
 * move, paint, refreshScreen. paint keeps the two latest painted rectangles,
 * so refreshScreen covers both the place just erased and the place just
 * painted: as one rectangle when they overlap much, else as two.
 *
 * Where changed rectangles go: to the active update manager (dux_updater)
 * when one exists, which sends a whole frame's rectangles to the display in
 * one SDL_UpdateRects; otherwise straight to the screen through the rule of
 * dux_RefreshRect. Erasing with a colour fills through dux_FilledBox, which
 * refreshes its own area at once when automatic updates are on: a program
 * that gathers its frames in an update manager switches them off.
 *
 * Ownership: shapes and sprites hold their target and images by pointer and
 * never free them; a screen sprite owns its frame records. The update manager
 * owns neither shapes nor surfaces. All of it is single-threaded.
 *
 * Coordinates are 16-bit as in SDL_Rect; sums such as x + w are formed in
 * full int width before they are compared.
 */
#ifdef __cplusplus

#include <list>
#include <memory>
#include <vector>

/* What every drawable object offers. The destructor releases nothing; it
 * takes the shape off every update manager alive (dux_updater). */
class dux_shape {
  public:
    virtual ~dux_shape();
    /* Draws the shape on its target. */
    virtual void paint() = 0;
    /* Sends the screen areas the last paint changed to the display. */
    virtual void refreshScreen() = 0;
    /* Covers the last painted area with a colour mapped to the target. */
    virtual void eraseWithColor(Uint32 colour) = 0;
    /* Covers the last painted area with `background`, read from (sx, sy). */
    virtual void eraseFromSurface(SDL_Surface *background, Sint16 sx, Sint16 sy) = 0;
};

/*
 * A surface shape: `image` drawn at pos.x, pos.y on `target` by blitting.
 *
 * Wrap-around: with it on, a shape that sticks out of its border on one side
 * shows the part that sticks out at the opposite side, drawn in two pieces
 * (across one edge) or four (across a corner). keepInBorder moves it to the
 * other side only once it has left the border completely.
 *
 * Nothing reports failure: a null image paints nothing; blits and fills are
 * clipped by SDL, screen updates by the screen's edges.
 */
class dux_surface : public dux_shape {
  public:
    /* pos = {x, y, image's size} (0 x 0 for a null image); both painted
     * rectangles {0, 0, 0, 0}; border = the whole target; wrap-around off. */
    dux_surface(SDL_Surface *target, SDL_Surface *image, Sint16 x, Sint16 y);
    ~dux_surface() override; /* frees neither surface */

    /* Blits the image at pos (in pieces with wrap-around), taking pos.w and
     * pos.h from the image's current size, and records pos as the last
     * painted rectangle. A null image: no blit, no record. */
    void paint() override;
    /* The previous and the last painted rectangle: separately when they are
     * further apart than half the previous one's width or height, else their
     * bounding box; with wrap-around, each split at the border. */
    void refreshScreen() override;
    /* dux_FilledBox over the last painted rectangle (each wrapped piece);
     * empty pieces are skipped. */
    void eraseWithColor(Uint32 colour) override;
    /* Copies the background over the last painted rectangle: from (sx, sy)
     * without wrap-around; with it, each piece from its own target position
     * (the background is taken as aligned with the target). No refresh. */
    void eraseFromSurface(SDL_Surface *background, Sint16 sx, Sint16 sy) override;

    /* With wrap-around on: a shape wholly left of (above) its border moves to
     * touch the right (bottom) edge from inside, one wholly right of (below)
     * it moves to the left (top) edge. Returns true when it moved. */
    virtual bool keepInBorder();
    /* Sets (adds to, in 16-bit arithmetic) the position, then keepInBorder.
     * Neither draws. */
    virtual void placeAt(Sint16 x, Sint16 y);
    virtual void shiftBy(Sint16 dx, Sint16 dy);

    /* Splits `r` at the border when wrap-around is on: returns 0 (pieces[0] =
     * r), 2 or 4 pieces. The first column holds the image's left part, the
     * first row its top part. */
    int splitAtBorder(const SDL_Rect &r, SDL_Rect pieces[4]) const;
    /* Sends `r` to the display, split at the border as above. */
    void refreshArea(const SDL_Rect &r);

    const SDL_Rect &position() const { return pos; }
    const SDL_Rect &lastDrawn() const { return last_drawn; }
    const SDL_Rect &prevDrawn() const { return prev_drawn; }
    SDL_Surface *getTarget() const { return target; }
    void setTarget(SDL_Surface *surface) { target = surface; }
    SDL_Surface *getImage() const { return image; }
    /* A new image; its size becomes pos.w, pos.h at once (0 x 0 for null). */
    void setImage(SDL_Surface *surface);
    const SDL_Rect &getBorder() const { return border; }
    void setBorder(const SDL_Rect &r) { border = r; }
    bool wrapsAround() const { return wrap_around; }
    void setWrapAround(bool on) { wrap_around = on; }

  protected:
    SDL_Rect pos;
    SDL_Rect last_drawn;
    SDL_Rect prev_drawn;
    SDL_Surface *target;
    SDL_Surface *image; /* may be null */
    SDL_Rect border;
    bool wrap_around;
};

/* One frame of a screen sprite: its picture (not owned) and a caller's value
 * that the sprite classes never read. */
struct dux_Frame {
    SDL_Surface *image;
    void *user;
};

/* Play modes of a screen sprite's frame range. */
enum { DUX_PLAY_LOOP = 0, DUX_PLAY_ONCE = 1, DUX_PLAY_STILL = 2 };

/*
 * A screen sprite: a surface shape with a list of frames played in a range,
 * a velocity in whole pixels per step, and a bounce mode in which it reflects
 * off its border (bounce wins over wrap-around when both are on).
 *
 * The frame list is never empty; frames are only added. The play range is
 * the whole list (after construction, addFrame, playAllFrames) or the
 * sub-range of setPlayRange. A range played once stops on its last frame
 * going forwards, its first going backwards, and stays still from then on.
 * Showing a frame makes it the shape's image and takes its size into pos.
 */
class dux_ssprite : public dux_surface {
  public:
    /* One frame {image, user}; still; bounce on; velocity 0. */
    dux_ssprite(SDL_Surface *target, SDL_Surface *image, void *user, Sint16 x, Sint16 y);
    dux_ssprite(SDL_Surface *target, SDL_Surface *image, Sint16 x, Sint16 y);
    ~dux_ssprite() override; /* frees the frame records, not their images */
    dux_ssprite(const dux_ssprite &) = delete;
    dux_ssprite &operator=(const dux_ssprite &) = delete;

    /* Bounce: a sprite left of (above) the border is put on its edge, then
     * one sticking out right (below) is put against that edge, the velocity
     * on that axis negated at each correction. Without bounce, the wrapping
     * of dux_surface. Returns true when it corrected anything. */
    bool keepInBorder() override;
    /* shiftBy(velocity); true when the velocity is not 0. */
    virtual bool step();

    /* Appends a frame and resets the range to all frames, looping; the frame
     * shown stays. */
    void addFrame(SDL_Surface *image, void *user = nullptr);
    /* Moves n frames forwards (n > 0) or backwards (n < 0) within the range:
     * looping wraps around, played-once stops; then shows the frame. */
    void stepFrames(int n);
    void showFirstFrame(); /* the range's first frame */
    void showLastFrame();  /* the range's last frame */
    /* The whole list from its first frame; looping when it holds more than
     * one frame, still otherwise. */
    void playAllFrames();
    /* Frames start..stop (numbered from 0): still when start == stop, else
     * played once for mode 1 and looping otherwise; shows frame start.
     * Indices outside the list, or stop < start, change nothing. */
    void setPlayRange(int start, int stop, int mode);

    Sint16 xVelocity() const { return xvel; }
    Sint16 yVelocity() const { return yvel; }
    void setVelocity(Sint16 x, Sint16 y) { xvel = x, yvel = y; }
    bool bounces() const { return bounce; }
    void setBounce(bool on) { bounce = on; }
    int playMode() const { return play_mode; }
    dux_Frame *currentFrame() const { return cur_frame; }
    int frameCount() const { return static_cast<int>(frames.size()); }
    int frameIndex() const; /* of the frame shown, from 0 */

  protected:
    using FrameList = std::list<std::unique_ptr<dux_Frame>>;
    void showFrame();

    FrameList frames;
    FrameList::iterator frame_cur;
    FrameList::iterator range_first;
    FrameList::iterator range_end; /* one past the range's last frame */
    dux_Frame *cur_frame;
    Sint16 xvel, yvel;
    bool bounce;
    int play_mode;
};

/*
 * A sprite moved by elapsed time: speeds in pixels per millisecond and a
 * frame rate in frames per millisecond, the position kept exactly in
 * floating point (fx, fy) with pos.x, pos.y their integer parts, so slow
 * movements accumulate. Its clock starts at its first step, which only
 * records the tick count. Wrap-around wins over bounce for a sprite, and each
 * axis bounces at most once per correction.
 */
class dux_sprite : public dux_ssprite {
  public:
    /* As dux_ssprite; speeds and frame rate 0, fx, fy the position, the
     * clock not started. */
    dux_sprite(SDL_Surface *target, SDL_Surface *image, void *user, Sint16 x, Sint16 y);
    dux_sprite(SDL_Surface *target, SDL_Surface *image, Sint16 x, Sint16 y);
    ~dux_sprite() override;

    /* Wrap-around first (then fx, fy := the position); else bounce, which
     * negates the speed of each axis it corrects. */
    bool keepInBorder() override;
    /* As for dux_surface; then fx, fy := the integer position (any fraction
     * is dropped). */
    void placeAt(Sint16 x, Sint16 y) override;
    void shiftBy(Sint16 dx, Sint16 dy) override;
    /* stepTo(SDL_GetTicks()). */
    bool step() override;
    /* Advances position and frames by the time since the previous step
     * (unsigned 32-bit difference, so a wrapped tick counter still gives the
     * right interval). Returns true when the position or the frame changed;
     * the first call only starts the clock and returns false. */
    bool stepTo(Uint32 now);

    double speedX() const { return speed_x; }
    double speedY() const { return speed_y; }
    void setSpeed(double x, double y) { speed_x = x, speed_y = y; }
    double frameRate() const { return frame_rate; }
    void setFrameRate(double rate) { frame_rate = rate; }
    double exactX() const { return fx; }
    double exactY() const { return fy; }
    double frameAccumulator() const { return frame_acc; }
    Uint32 lastTicks() const { return last_ticks; }

  protected:
    double speed_x, speed_y;
    double frame_rate;
    double fx, fy;
    double frame_acc;
    Uint32 last_ticks;
};

/*
 * The screen update manager: gathers a frame's screen rectangles and sends
 * them in one SDL_UpdateRects at flush, after painting the shapes it was
 * given. A double-buffered screen is flipped whole instead, and a hardware
 * single-buffered one needs no update at all; on both, no rectangle is kept.
 *
 * The most recently constructed updater is the active one, dux_ActiveUpdater,
 * to which every shape sends its rectangles. When the active one is
 * destroyed, the most recently constructed of those still alive becomes
 * active again (null when none is left). It owns neither shapes nor screen;
 * a shape that is destroyed leaves every manager's lists by itself.
 */
class dux_updater {
  public:
    explicit dux_updater(SDL_Surface *screen);
    ~dux_updater();
    dux_updater(const dux_updater &) = delete;
    dux_updater &operator=(const dux_updater &) = delete;

    /* Queues a rectangle, cut to the screen as dux_RefreshRect cuts it (x, y
     * raised to 0 without shortening; nothing kept when it lies right of or
     * below the screen or is empty after cutting). */
    void queueRect(const SDL_Rect &r);
    void queueRect(Sint16 x, Sint16 y, Uint16 w, Uint16 h);
    /* Paints the shape at every flush; a shape kept twice paints twice. */
    void keepShape(dux_shape *shape);
    /* Paints the shape at the next flush only. */
    void drawOnce(dux_shape *shape);
    /* Every-flush entries of the shape removed, all of them. */
    void dropShape(dux_shape *shape);
    /* Every entry of the shape removed from both lists. A shape's destructor
     * does this on every manager alive, so none paints a destroyed shape. */
    void forgetShape(dux_shape *shape);
    /* Empties both shape lists and the queue. */
    void forgetAll();
    /* Paints and refreshes the draw-once shapes (then forgets them) and the
     * kept ones, in the order given; then one SDL_Flip (double-buffered), or
     * nothing (hardware), or one SDL_UpdateRects of the queue, made even when
     * the queue is empty, which it empties. A shape's paint may destroy
     * shapes, itself included, or take them off this manager: a shape that
     * leaves during a flush is neither painted nor refreshed after it left,
     * and every other shape is painted and refreshed as if it had stayed. A
     * shape handed to drawOnce during a flush waits for the next one; a shape
     * kept during a flush is painted in it. */
    void flush();

    SDL_Surface *getScreen() const { return screen; }
    const std::vector<SDL_Rect> &queuedRects() const { return rects; }

  private:
    SDL_Surface *screen;
    std::vector<SDL_Rect> rects;
    std::vector<dux_shape *> once_shapes;
    std::vector<dux_shape *> always_shapes;
    /* While a flush runs: the draw-once shapes it paints, and how many
     * flushes are under way (a paint may flush). */
    std::vector<dux_shape *> *painting_once = nullptr;
    int flush_depth = 0;
    bool hw_screen;
    bool dbl_screen;
};

/* The active update manager, or null. */
extern dux_updater *dux_ActiveUpdater;

#endif /* __cplusplus */

/* ==== Text objects and string input (C++) ================================ */
/*
 * A text object is a text editor that can show itself: dux_text renders the
 * editor's text (with the cursor glyph in its place while the cursor is
 * shown) with a bitmap or a TrueType font into a surface it owns, and keeps
 * that surface until the text changes. Each change sets `dirty`; the next
 * paint or rerender renders once and clears it, so a text that does not
 * change is only blitted.
 *
 * The TrueType font is used when one is set and was set last; otherwise the
 * bitmap font. A marked bitmap font whose image has an alpha channel cannot
 * be keyed into a surface of its own: with such a font ("drawing directly")
 * the text is drawn straight onto the target at every paint, with no cache.
 *
 * The object owns its rendered surface, never its fonts. Rendering failures
 * show only as a false rerender: the object is then without a surface,
 * stays dirty (the next paint tries again) and draws nothing.
 */
#ifdef __cplusplus

class dux_text : public dux_TextEditor {
  public:
    dux_OutlineFont *outline_font; /* may be null */
    SDL_Color text_colour;         /* TrueType only, set with the font */
    SDL_Color back_colour;         /* TrueType background, also the key */
    dux_BitmapFont *bitmap_font;   /* may be null */
    Uint8 surface_alpha;           /* per-surface alpha; 255 opaque */
    SDL_Surface *rendering;        /* owned; null when there is none */
    bool prefer_outline;           /* the TrueType font was set last */
    bool cursor_visible;           /* the cursor glyph is rendered */

    /* Empty text, no fonts, no rendering, alpha 255, cursor hidden. */
    dux_text();
    ~dux_text() override; /* frees `rendering` */

    /* Sets the font, prefers it, and renders at once (rerender(true)). */
    void setBitmapFont(dux_BitmapFont *font);
    void setOutlineFont(dux_OutlineFont *font, Uint8 fg_r, Uint8 fg_g, Uint8 fg_b, Uint8 bg_r,
                        Uint8 bg_g, Uint8 bg_b);
    /* Shows or hides the cursor glyph; a change marks the text dirty. */
    void setCursorVisible(bool visible);
    /* Takes effect at the next rendering; does not mark the text dirty. */
    void setSurfaceAlpha(Uint8 alpha);

    /* Renders when dirty or forced: a new surface keyed on the background
     * (a palette font's: entry 0, the text colour plus 100 per component,
     * modulo 256; TrueType: back_colour), with surface_alpha unless 255.
     * True when a rendering took place (when drawing directly: always, and
     * no surface is made). False with no font, or when rendering failed. */
    bool rerender(bool force);
    /* Draws the current text straight onto `target` at (x, y), leaving
     * `rendering` and `dirty` alone, and returns the rectangle covered;
     * {0, 0, 0, 0} when nothing was drawn. No screen update. A bitmap font
     * without an alpha channel is given surface_alpha (unless 255) as its
     * own surface alpha, for all its users, for good. */
    SDL_Rect paintTextAt(SDL_Surface *target, Sint16 x, Sint16 y);
    /* `rendering` (still the object's), or with `copy` a duplicate that the
     * caller frees; null when there is no rendered surface. */
    SDL_Surface *renderedSurface(bool copy);
    /* Called with the new surface after every rendering, and with null after
     * one that failed (so that nothing keeps the freed image) or when drawing
     * directly. Does nothing here; the shape classes below make it the
     * shape's image, so that they never name a surface the object freed. */
    virtual void adoptRendering(SDL_Surface *surface);

    /* The bitmap font draws directly (see above). */
    bool drawsDirectly() const;

  protected:
    /* Paint for a shape in the direct case: draws at pos, takes the drawn
     * size into pos and records pos as painted. False when not direct. */
    bool paintDirect(SDL_Surface *target, SDL_Rect &pos, SDL_Rect &last_drawn,
                     SDL_Rect &prev_drawn);
    /* In the direct case, pos takes the measured size of the text. */
    bool fitDirect(SDL_Rect &pos) const;
};

/* A text object drawn as a surface shape. Built at (x, y) on the screen with
 * the screen as its image and the initial text (bytes as codes 0 to 255),
 * size 0 x 0 and no font: nothing is drawn until a font is set. */
class dux_TextSurface : public dux_text, public dux_surface {
  public:
    dux_TextSurface(SDL_Surface *screen, const std::string &text, Sint16 x, Sint16 y);
    ~dux_TextSurface() override;
    /* The rendered surface becomes the image and gives pos its size. With
     * none (a failed rendering, or drawing directly) the image is null;
     * drawing directly, pos takes the measured size of the text. */
    void adoptRendering(SDL_Surface *surface) override;
    /* Renders if dirty, then blits as a surface shape; nothing without a
     * rendered surface. */
    void paint() override;
};

/* A text object as the first frame of a screen sprite (same construction as
 * dux_TextSurface). A new rendering replaces the first frame's image (null
 * when there is none: a failed rendering, or drawing directly); the image
 * shown and the sprite's size change only while that frame is shown. */
class dux_TextSsprite : public dux_text, public dux_ssprite {
  public:
    dux_TextSsprite(SDL_Surface *screen, const std::string &text, Sint16 x, Sint16 y);
    ~dux_TextSsprite() override;
    void adoptRendering(SDL_Surface *surface) override;
    void paint() override;
};

/* The same for a sprite moved by elapsed time. */
class dux_TextSprite : public dux_text, public dux_sprite {
  public:
    dux_TextSprite(SDL_Surface *screen, const std::string &text, Sint16 x, Sint16 y);
    ~dux_TextSprite() override;
    void adoptRendering(SDL_Surface *surface) override;
    void paint() override;
};

/*
 * Modal string input: a line read from the keyboard in place on the screen,
 * shown with a cursor and edited with the editor's keys, until Return or
 * keypad Enter (result: the number of characters), Escape (-2) or a quit
 * event (-1); every other event goes to the editor and is otherwise
 * dropped. Between edits the old text is erased with a copy of the target
 * taken at the start, or, for a TrueType text without
 * DUX_INPUT_SAVE_BACKGROUND, with its background colour. At the end the text
 * is drawn once more without the cursor (unless DUX_INPUT_NO_REDRAW).
 *
 * On every way out, exceptions included, Unicode translation and the
 * automatic-update switch are as the caller had them and the background copy
 * is freed. Key repeat is set to 500 ms / 80 ms at the start and left so
 * afterwards; DUX_INPUT_KEEP_REPEAT leaves it untouched.
 */
enum {
    DUX_INPUT_SAVE_BACKGROUND = 0x01, /* erase with a copy, even for TrueType */
    DUX_INPUT_NO_REDRAW = 0x02,       /* leave no final text without cursor */
    DUX_INPUT_KEEP_REPEAT = 0x04      /* do not touch key repeat */
};

/* Results besides a character count. */
enum {
    DUX_INPUT_CLOSED = -1,    /* a quit event (or SDL_WaitEvent failed) */
    DUX_INPUT_ESCAPE = -2,    /* Escape */
    DUX_INPUT_NO_MEMORY = -3, /* no background copy: "DUX - Out of memory" */
    DUX_INPUT_NO_TEXT = -4,   /* null text object, or one without a target */
    DUX_INPUT_BAD_BUFFER = -5 /* len below 1 or a null buffer */
};

/* Runs the input loop on an existing text object (its target and position);
 * nothing is touched before a -3 or -4 result. A null object gives -4 with
 * "DUX - No text object", one whose target is null -4 with
 * "DUX - Null surface". */
int dux_EditLoop(dux_TextSurface *text, Uint8 flags);

/* Reads a line into `buffer` of `len` characters: at most len - 1 can be
 * typed (none when len is 1) and the result is always terminated, padded
 * with zeros up to len, also after Escape or a quit event (the text as
 * edited so far). The byte forms take the codes 1 to 255 only: a key whose
 * character is above 255 types nothing, so the result counts exactly the
 * bytes stored before the terminator. With `keep` non-zero the buffer's
 * text (cut to len - 1 characters) is the initial text, else input starts
 * empty. The bitmap forms place the text's top left corner at (x, y), the
 * TrueType forms its baseline at y. `alpha` is the text's surface alpha.
 * Refused at once, touching nothing: a null screen with -4 and
 * "DUX - Null surface"; len below 1 or a null buffer with -5 and
 * "DUX - Bad input buffer". The colour forms take pixel values of the
 * screen's format. */
int dux_PromptBitmap(SDL_Surface *screen, dux_BitmapFont *font, char *buffer, Uint8 flags,
                     int keep, int len, Sint16 x, Sint16 y, Uint8 alpha = 255);
int dux_PromptBitmapWide(SDL_Surface *screen, dux_BitmapFont *font, Uint16 *buffer, Uint8 flags,
                         int keep, int len, Sint16 x, Sint16 y, Uint8 alpha = 255);
int dux_PromptOutline(SDL_Surface *screen, dux_OutlineFont *font, char *buffer, Uint8 flags,
                      int keep, int len, Sint16 x, Sint16 y, Uint8 fg_r, Uint8 fg_g, Uint8 fg_b,
                      Uint8 bg_r, Uint8 bg_g, Uint8 bg_b, Uint8 alpha);
int dux_PromptOutline(SDL_Surface *screen, dux_OutlineFont *font, char *buffer, Uint8 flags,
                      int keep, int len, Sint16 x, Sint16 y, Uint32 fg, Uint32 bg, Uint8 alpha);
int dux_PromptOutlineWide(SDL_Surface *screen, dux_OutlineFont *font, Uint16 *buffer, Uint8 flags,
                          int keep, int len, Sint16 x, Sint16 y, Uint8 fg_r, Uint8 fg_g,
                          Uint8 fg_b, Uint8 bg_r, Uint8 bg_g, Uint8 bg_b, Uint8 alpha);
int dux_PromptOutlineWide(SDL_Surface *screen, dux_OutlineFont *font, Uint16 *buffer, Uint8 flags,
                          int keep, int len, Sint16 x, Sint16 y, Uint32 fg, Uint32 bg,
                          Uint8 alpha);

#endif /* __cplusplus */

#endif /* DUX_H */
