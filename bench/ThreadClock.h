#pragma once
// The side-by-side benchmarks time each side with the CPU time of the running thread, so time spent waiting for a
// core on a busy machine counts against neither side.
#include <time.h>

namespace bench {

/// CPU seconds the calling thread has used so far.
inline double ThreadSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

}  // namespace bench
