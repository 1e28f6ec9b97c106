/*
 * A surface over memory the test owns, for checking that drawing stays where
 * it belongs whatever the coordinates.
 *
 * The pixel memory starts with random bytes and is surrounded by guard bytes:
 * a block before the first row, a block after the last, and unused bytes at
 * the end of every row (the pitch is larger than the row). The clip rectangle
 * is the caller's, normally smaller than the surface. After drawing,
 * changes() lists the pixels whose bytes differ from the starting picture and
 * records a test failure for every guard byte that changed; reset() restores
 * the starting picture for the next drawing.
 */
#ifndef DUX_TESTS_GUARDED_SURFACE_H
#define DUX_TESTS_GUARDED_SURFACE_H

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <stdexcept>
#include <utility>
#include <vector>

#include "harness.h"

namespace harness {

class GuardedSurface {
  public:
    static constexpr int kGuard = 64;    // bytes before and after the rows
    static constexpr int kRowSlack = 12; // unused bytes at the end of every row
    static constexpr Uint8 kGuardByte = 0x5A;

    GuardedSurface(Format f, int w, int h, const SDL_Rect &clip, unsigned seed = 1) {
        const SurfacePtr model = make(f, 1, 1);
        const SDL_PixelFormat *pf = model->format;
        bpp_ = pf->BytesPerPixel;
        w_ = w;
        h_ = h;
        // A multiple of 4 keeps every 16- and 32-bit pixel aligned.
        pitch_ = (w * bpp_ + 3) / 4 * 4 + kRowSlack;
        words_.assign((2 * kGuard + pitch_ * h + 3) / 4, 0);
        bytes_ = reinterpret_cast<Uint8 *>(words_.data());
        size_ = words_.size() * 4;
        std::memset(bytes_, kGuardByte, size_);
        std::mt19937 rng(seed);
        for (int y = 0; y < h; ++y)
            for (int i = 0; i < w * bpp_; ++i)
                bytes_[kGuard + y * pitch_ + i] = static_cast<Uint8>(rng());
        surface_.reset(SDL_CreateRGBSurfaceFrom(bytes_ + kGuard, w, h, pf->BitsPerPixel, pitch_,
                                                pf->Rmask, pf->Gmask, pf->Bmask, pf->Amask));
        if (!surface_)
            throw std::runtime_error(SDL_GetError());
        if (pf->palette != nullptr)
            SDL_SetColors(surface_.get(), pf->palette->colors, 0, pf->palette->ncolors);
        SDL_Rect c = clip;
        SDL_SetClipRect(surface_.get(), &c);
        start_.assign(bytes_, bytes_ + size_);
    }

    GuardedSurface(const GuardedSurface &) = delete;
    GuardedSurface &operator=(const GuardedSurface &) = delete;

    SDL_Surface *get() const { return surface_.get(); }
    void reset() { std::memcpy(bytes_, start_.data(), size_); }

    // The pixels (x, y) that changed, in memory order.
    std::vector<std::pair<int, int>> changes() const {
        std::vector<std::pair<int, int>> changed;
        for (size_t i = 0; i < size_; ++i) {
            if (bytes_[i] == start_[i])
                continue;
            const long offset = static_cast<long>(i) - kGuard;
            const long column = offset % pitch_;
            if (offset < 0 || offset >= static_cast<long>(pitch_) * h_ || column >= w_ * bpp_) {
                ADD_FAILURE() << "guard byte at offset " << offset << " changed";
                continue;
            }
            const std::pair<int, int> p{static_cast<int>(column / bpp_),
                                        static_cast<int>(offset / pitch_)};
            if (changed.empty() || changed.back() != p)
                changed.push_back(p);
        }
        return changed;
    }

  private:
    std::vector<Uint32> words_; // Uint32 storage: aligned for every depth
    Uint8 *bytes_ = nullptr;
    size_t size_ = 0;
    int bpp_ = 0, w_ = 0, h_ = 0, pitch_ = 0;
    std::vector<Uint8> start_;
    SurfacePtr surface_;
};

} // namespace harness

#endif
