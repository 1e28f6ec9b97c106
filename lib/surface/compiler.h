/*
 * What the library asks of the compiler beyond ISO C++, each under a name
 * that says what it is for.
 *
 * The library is built with GCC or Clang, which share these extensions: the
 * position of a set bit (one instruction where ISO C++17 offers only a loop),
 * a function kept inline or kept out of line whatever the compiler's
 * heuristics, memory fetched ahead of a store, a branch marked as a coin
 * toss, and code for an instruction set that the build's flags do not
 * promise. Everything else in lib/ uses the names below, so each extension
 * is spelled once, and a compiler that lacks one changes this file alone.
 * (The public header cannot include this one; it spells its single
 * extension, the printf check, itself.)
 */
#ifndef DUX_SURFACE_COMPILER_H
#define DUX_SURFACE_COMPILER_H

#include <cstdint>

// A function inlined wherever it is called, even where the compiler would
// call it: its callers' speed depends on it being folded into their loops.
#define DUX_ALWAYS_INLINE __attribute__((always_inline))

// A function never inlined: one copy shared by every caller keeps them small.
#define DUX_NOINLINE __attribute__((noinline))

// A function compiled for the instruction set named ("avx2"), whatever the
// build's flags; to be called only where the processor offers it.
#define DUX_TARGET(isa) __attribute__((target(isa)))

// Every function defined between these two compiled for AVX2, as if each
// carried DUX_TARGET("avx2"). A template's instances take their instruction
// set from where the template is defined, not from where they are used, so
// code written once that must also run as AVX2 code is defined a second time
// between these.
#if defined(__clang__)
#define DUX_BEGIN_AVX2_CODE                                                                       \
    _Pragma("clang attribute push(__attribute__((target(\"avx2\"))), apply_to = function)")
#define DUX_END_AVX2_CODE _Pragma("clang attribute pop")
#else
#define DUX_BEGIN_AVX2_CODE _Pragma("GCC push_options") _Pragma("GCC target(\"avx2\")")
#define DUX_END_AVX2_CODE _Pragma("GCC pop_options")
#endif

namespace dux::detail {

// The index (0..31) of the lowest and of the highest set bit of v; v != 0.
constexpr int lowest_set_bit(std::uint32_t v) { return __builtin_ctz(v); }
constexpr int highest_set_bit(std::uint32_t v) { return 31 - __builtin_clz(v); }

// Asks for the cache line holding p, which is about to be written.
inline void prefetch_for_write(const void *p) { __builtin_prefetch(p, 1); }

// The condition as it is, marked for the compiler as a coin toss: a choice
// on it is then made with a conditional move rather than a branch.
#if defined(__has_builtin)
#if __has_builtin(__builtin_expect_with_probability)
#define DUX_HAS_EXPECT_WITH_PROBABILITY 1
#endif
#endif
inline bool unpredictable(bool condition) {
#ifdef DUX_HAS_EXPECT_WITH_PROBABILITY
    return __builtin_expect_with_probability(condition, 1, 0.5);
#else
    return condition;
#endif
}

#if defined(__x86_64__) || defined(__i386__)
// True where the processor runs AVX2 and the system saves its registers.
inline bool processor_has_avx2() {
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx2");
}
#endif

} // namespace dux::detail

#endif
