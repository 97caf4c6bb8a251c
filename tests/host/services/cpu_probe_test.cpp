#include "services/cpu_probe.h"

#include <gtest/gtest.h>

namespace services {
namespace {

TEST(CpuProbe, GivesTheReplacementUntilItIsTakenBack) {
    const CpuInfo real = probeCpu();
    replaceCpu(CpuInfo{CpuFamily::Arm, CpuInfo::kArmV7 | CpuInfo::kNeon});
    EXPECT_EQ(probeCpu().family, CpuFamily::Arm);
    EXPECT_EQ(probeCpu().features, CpuInfo::kArmV7 | CpuInfo::kNeon);
    replaceCpu(std::nullopt);
    EXPECT_EQ(probeCpu().family, real.family);
    EXPECT_EQ(probeCpu().features, real.features);
}

} // namespace
} // namespace services
