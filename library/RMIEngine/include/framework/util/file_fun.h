#pragma once

namespace cdf {

// The framework keeps no file times: both answer 0 without looking at the file.
class CFileFun {
public:
    static long long ftime(const char* /*path*/) { return 0; }
    static long long fmtime(const char* /*path*/) { return 0; }
};

} // namespace cdf
