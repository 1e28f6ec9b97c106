/*
 * Allocation failure on demand: the test binary replaces the global operator
 * new (plain, array and nothrow forms) so that a test can make one chosen
 * allocation fail, to check what an operation leaves behind when
 * std::bad_alloc leaves it part way. Every other allocation is served as
 * before.
 */
#ifndef DUX_TESTS_FAILING_ALLOCATION_H
#define DUX_TESTS_FAILING_ALLOCATION_H

namespace harness {

// While it lives, the nth allocation through operator new from its
// construction on (1: the next one) fails; later ones succeed again.
class FailAllocation {
  public:
    explicit FailAllocation(long nth);
    ~FailAllocation();
    FailAllocation(const FailAllocation &) = delete;
    FailAllocation &operator=(const FailAllocation &) = delete;
};

} // namespace harness

#endif
