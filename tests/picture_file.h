/*
 * Pictures as files: a BMP writer and reader that keep a surface's pixel
 * bytes exactly as they are, whatever the depth.
 *
 * SDL's own BMP saving converts every depth but 8 and 24 bits to 24-bit
 * colour, and each SDL converts differently, so a reference saved that way
 * could not be compared byte for byte. These files store the pixel values
 * untouched: 8 bits with the surface's palette, 24 bits as plain BMP rows
 * (blue, green, red for Format::Rgb24), 16 and 32 bits as bit fields with the
 * surface's masks. Image viewers show all four. BMP holds every value
 * least significant byte first; so do Pixels, whatever the machine's byte
 * order, so that a picture drawn on a big-endian machine compares equal to
 * the same picture drawn on a little-endian one.
 */
#ifndef DUX_TESTS_PICTURE_FILE_H
#define DUX_TESTS_PICTURE_FILE_H

#include <SDL.h>

#include <string>
#include <vector>

namespace picture_file {

// The pixel rows of a picture, without padding: row y starts at y * w * bpp,
// and each pixel's value is stored least significant byte first.
struct Pixels {
    int w = 0, h = 0;
    int bytesPerPixel = 0;
    Uint32 masks[3] = {0, 0, 0};    // red, green, blue; 0 for 8 bits
    std::vector<SDL_Color> palette; // 8 bits only
    std::vector<Uint8> rows;
};

// The surface's size, masks and palette, with the pixel rows taken from
// `bytes`, laid out at the surface's pitch and in the machine's byte order
// (padding is left out).
Pixels pixelsOf(SDL_Surface *s, const std::vector<Uint8> &bytes);

// Writes the picture; false when the file cannot be written.
bool write(const std::string &path, const Pixels &p);

// Reads a file write() made; false when it is missing or not of that kind.
bool read(const std::string &path, Pixels &p);

// A 32-bit picture of the same size: where the pictures differ, magenta;
// elsewhere the actual picture's grey level at a quarter of its brightness,
// so the figure stays recognisable around the marks.
Pixels differenceOf(const Pixels &actual, const Pixels &expected);

} // namespace picture_file

#endif
