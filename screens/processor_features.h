// Which vector instruction sets the processor running the game offers, asked once.
#pragma once

// A build may define it as 0 to draw with the plain loops on x86 too, as every other processor
// and the browser do (the portable path, to measure against).
#if !defined(SCREENS_X86_PATHS)
#if defined(__x86_64__) || defined(__i386__)
#define SCREENS_X86_PATHS 1
#else
#define SCREENS_X86_PATHS 0
#endif
#endif

// On 32-bit x86 the caller's stack may be aligned to 4 bytes only; functions built for SSE2 or
// AVX2 realign it on entry.
#if defined(__i386__)
#define SCREENS_REALIGN_STACK __attribute__((force_align_arg_pointer))
#else
#define SCREENS_REALIGN_STACK
#endif

struct ProcessorFeatures {
    bool sse2 = false;
    bool avx2 = false;
};

const ProcessorFeatures& processorFeatures();
