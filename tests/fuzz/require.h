#pragma once

#include <cstdio>
#include <cstdlib>

// Ends the run, which makes the fuzzer save the input, if a promise of the code under test is broken.
inline void require(bool holds, const char* promise) {
    if (!holds) {
        std::fprintf(stderr, "broken: %s\n", promise);
        std::abort();
    }
}
