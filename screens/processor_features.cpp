// Asking the processor for SSE2 and AVX2 (a 32-bit x86 may have neither).
#include "screens/processor_features.h"

namespace {

ProcessorFeatures detect() {
    ProcessorFeatures features;
#if SCREENS_X86_PATHS
    __builtin_cpu_init();
    features.sse2 = __builtin_cpu_supports("sse2") != 0;
    features.avx2 = __builtin_cpu_supports("avx2") != 0;
#endif
    return features;
}

}  // namespace

const ProcessorFeatures& processorFeatures() {
    static const ProcessorFeatures features = detect();
    return features;
}
