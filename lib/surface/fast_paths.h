/*
 * The switch for the specialised kernels.
 *
 * A fast path is only ever a quicker way to the generic loop's bytes, and the
 * tests prove it bit for bit. Building with DUX_GENERIC_ONLY turns every fast
 * path off at once, and vector code with it (surface/vector.h), leaving the
 * generic loops: a way to rule the fast paths out when a picture looks wrong,
 * and the build in which the tests check the generic paths alone.
 *
 * The switch is a constant tested by ordinary code, not by the preprocessor,
 * so that both sides of every choice are compiled (and kept compiling) in
 * every build; the compiler drops the side that cannot run.
 *
 * Within one build, GenericPathsOnly switches the fast paths off for a scope
 * at run time: the tests draw a figure once each way, on copies of one
 * picture, and demand the same bytes and the same refreshes.
 */
#ifndef DUX_SURFACE_FAST_PATHS_H
#define DUX_SURFACE_FAST_PATHS_H

namespace dux::detail {

#ifdef DUX_GENERIC_ONLY
inline constexpr bool kUseFastPaths = false;
#else
inline constexpr bool kUseFastPaths = true;
#endif

// Set only by GenericPathsOnly: one process-wide flag, read once per figure,
// defined once in the library so that a shared build has a single copy.
extern bool generic_paths_forced;

// Whether a figure drawn now may take its fast path.
inline bool use_fast_paths() { return kUseFastPaths && !generic_paths_forced; }

// Whether a figure drawn now may take a shortcut written in plain C++ (no
// vector code, no assumption about a format), such as a division done as a
// multiplication or a figure addressed from its centre once it is known to
// lie inside the clip rectangle. Every build takes them, the generic one too:
// they are what a processor without the fast paths still gets. Only
// GenericPathsOnly turns them off, so that the tests can hold them to the
// plain arithmetic in every build.
inline bool use_portable_shortcuts() { return !generic_paths_forced; }

// The generic paths alone for the life of the object (single-threaded, like
// the rest of the library's process-wide state).
class GenericPathsOnly {
  public:
    GenericPathsOnly() : was_(generic_paths_forced) { generic_paths_forced = true; }
    ~GenericPathsOnly() { generic_paths_forced = was_; }
    GenericPathsOnly(const GenericPathsOnly &) = delete;
    GenericPathsOnly &operator=(const GenericPathsOnly &) = delete;

  private:
    bool was_;
};

} // namespace dux::detail

#endif
