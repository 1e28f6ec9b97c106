// The run-time side of vector.h: what the processor offers, and the cap.
#include "surface/vector.h"

namespace dux::detail {

VectorWidth vector_width_cap = VectorWidth::Bytes32;

namespace {

VectorWidth ask_processor() {
    if constexpr (!kVectorCode)
        return VectorWidth::Plain;
#if DUX_VECTOR_AVX2
    if (processor_has_avx2())
        return VectorWidth::Bytes32;
#endif
    return VectorWidth::Bytes16;
}

} // namespace

VectorWidth processor_vector_width() {
    static const VectorWidth offered = ask_processor();
    return offered;
}

} // namespace dux::detail
