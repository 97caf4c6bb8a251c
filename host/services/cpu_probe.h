#pragma once

#include <cstdint>
#include <optional>

namespace services {

enum class CpuFamily { Other, Arm, Arm64 };

struct CpuInfo {
    // The feature flags of the 32-bit ARM family.
    static constexpr std::uint64_t kArmV7 = 1;
    static constexpr std::uint64_t kVfpV3 = 2;
    static constexpr std::uint64_t kNeon = 4;

    CpuFamily family = CpuFamily::Other;
    std::uint64_t features = 0;
};

CpuInfo probeCpu();
// Makes probeCpu() give this answer, or the real one again. Main thread.
void replaceCpu(std::optional<CpuInfo> answer);

} // namespace services
