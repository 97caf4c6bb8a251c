#pragma once

#include <cstdio>
#include <memory>

namespace cdf {

struct SFileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

using ScopedFile = std::unique_ptr<std::FILE, SFileCloser>;

} // namespace cdf
