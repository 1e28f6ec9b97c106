// The replaced global allocation functions behind FailAllocation. Every form
// that can hand out memory is replaced together with its delete, so that no
// pointer from the runtime's own operator new (or a sanitizer's) reaches free.
#include "failing_allocation.h"

#include <cstdlib>
#include <new>

namespace {

long countdown = 0; // 0: no failure armed

void *allocate(std::size_t size) {
    if (countdown > 0 && --countdown == 0)
        return nullptr;
    return std::malloc(size ? size : 1);
}

void *allocate_or_throw(std::size_t size) {
    void *p = allocate(size);
    if (!p)
        throw std::bad_alloc();
    return p;
}

} // namespace

harness::FailAllocation::FailAllocation(long nth) { countdown = nth; }
harness::FailAllocation::~FailAllocation() { countdown = 0; }

void *operator new(std::size_t size) { return allocate_or_throw(size); }
void *operator new[](std::size_t size) { return allocate_or_throw(size); }
void *operator new(std::size_t size, const std::nothrow_t &) noexcept { return allocate(size); }
void *operator new[](std::size_t size, const std::nothrow_t &) noexcept { return allocate(size); }
void operator delete(void *p) noexcept { std::free(p); }
void operator delete[](void *p) noexcept { std::free(p); }
void operator delete(void *p, std::size_t) noexcept { std::free(p); }
void operator delete[](void *p, std::size_t) noexcept { std::free(p); }
void operator delete(void *p, const std::nothrow_t &) noexcept { std::free(p); }
void operator delete[](void *p, const std::nothrow_t &) noexcept { std::free(p); }
