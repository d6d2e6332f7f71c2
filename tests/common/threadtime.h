#pragma once
// Processor time of the calling thread in milliseconds, for timing checks that
// must not fail because other programs load the machine.
#include <ctime>

inline double ThreadMilliseconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
}
