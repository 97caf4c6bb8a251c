#pragma once

#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

namespace support {

// The threads of this process that bear the name, from the system's list of them.
inline int threadsNamed(std::string_view name) {
    int count = 0;
    for (const auto& task : std::filesystem::directory_iterator("/proc/self/task")) {
        std::string named;
        std::ifstream(task.path() / "comm") >> named;
        count += named == name ? 1 : 0;
    }
    return count;
}

} // namespace support
