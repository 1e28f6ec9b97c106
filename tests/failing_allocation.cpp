// The replaced global allocation functions behind FailAllocation. Each one
// either fails, when the countdown says so, or hands the request on to the
// operator new that would have served it (the runtime's, or a sanitizer's),
// found by name behind this executable; delete is not replaced, so memory
// always goes back to the allocator it came from and the sanitizers keep
// their checks on matching new with delete.
#include "failing_allocation.h"

#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>
#include <new>
#include <type_traits>

namespace {

long countdown = 0; // 0: no failure armed

bool fail_now() { return countdown > 0 && --countdown == 0; }

template <class Fn> Fn next_definition(const char *mangled) {
    void *found = dlsym(RTLD_NEXT, mangled);
    if (!found) {
        std::fprintf(stderr, "failing_allocation: no %s behind the test binary\n", mangled);
        std::abort();
    }
    return reinterpret_cast<Fn>(found);
}

// The mangled names spell std::size_t: m for unsigned long (64-bit Linux),
// j for unsigned int (32-bit).
constexpr bool kLongSize = std::is_same_v<std::size_t, unsigned long>;

using Plain = void *(*)(std::size_t);
using NoThrow = void *(*)(std::size_t, const std::nothrow_t &) noexcept;

} // namespace

harness::FailAllocation::FailAllocation(long nth) { countdown = nth; }
harness::FailAllocation::~FailAllocation() { countdown = 0; }

void *operator new(std::size_t size) {
    static const Plain next = next_definition<Plain>(kLongSize ? "_Znwm" : "_Znwj");
    if (fail_now())
        throw std::bad_alloc();
    return next(size);
}

void *operator new[](std::size_t size) {
    static const Plain next = next_definition<Plain>(kLongSize ? "_Znam" : "_Znaj");
    if (fail_now())
        throw std::bad_alloc();
    return next(size);
}

void *operator new(std::size_t size, const std::nothrow_t &tag) noexcept {
    static const NoThrow next =
        next_definition<NoThrow>(kLongSize ? "_ZnwmRKSt9nothrow_t" : "_ZnwjRKSt9nothrow_t");
    return fail_now() ? nullptr : next(size, tag);
}

void *operator new[](std::size_t size, const std::nothrow_t &tag) noexcept {
    static const NoThrow next =
        next_definition<NoThrow>(kLongSize ? "_ZnamRKSt9nothrow_t" : "_ZnajRKSt9nothrow_t");
    return fail_now() ? nullptr : next(size, tag);
}
