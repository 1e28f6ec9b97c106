/*
 * The switch for the specialised kernels.
 *
 * A fast path is only ever a quicker way to the generic loop's bytes, and the
 * tests prove it bit for bit. Building with DUX_GENERIC_ONLY turns every fast
 * path off at once, leaving the generic loops: a way to rule the fast paths
 * out when a picture looks wrong, and the build in which the tests check the
 * generic paths alone.
 *
 * The switch is a constant tested by ordinary code, not by the preprocessor,
 * so that both sides of every choice are compiled (and kept compiling) in
 * every build; the compiler drops the side that cannot run.
 */
#ifndef DUX_SURFACE_FAST_PATHS_H
#define DUX_SURFACE_FAST_PATHS_H

namespace dux::detail {

#ifdef DUX_GENERIC_ONLY
inline constexpr bool kUseFastPaths = false;
#else
inline constexpr bool kUseFastPaths = true;
#endif

} // namespace dux::detail

#endif
