#include "chart/render/VectorUnitState.h"

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#endif

namespace chart {

#if (defined(__x86_64__) || defined(__i386__)) && (defined(__GNUC__) || defined(__clang__))

namespace {

// Compiled for AVX alone, and reached only where the processor has it.
__attribute__((target("avx"))) void zeroUpper() { _mm256_zeroupper(); }

bool processorHasAvx() {
    static const bool has = [] {
        __builtin_cpu_init();
        return __builtin_cpu_supports("avx") != 0;
    }();
    return has;
}

}  // namespace

void ClearUpperVectorHalves() {
    if (processorHasAvx()) zeroUpper();
}

#else

void ClearUpperVectorHalves() {}

#endif

}  // namespace chart
