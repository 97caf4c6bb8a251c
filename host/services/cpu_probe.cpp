/*
 * Tells which CPU the process runs on, from the build target and, on 32-bit ARM, the kernel's
 * capability bits, unless a replacement answer is set.
 */
#include "services/cpu_probe.h"

#include <sys/auxv.h>

namespace services {
namespace {

constinit std::optional<CpuInfo> replacement;

CpuInfo realCpu() {
#if defined(__aarch64__)
    return {CpuFamily::Arm64};
#elif defined(__arm__)
    const unsigned long hardware = getauxval(AT_HWCAP);
    // The ARMv7 flag follows the build target, while VFPv3 and NEON are read at run time.
    return {CpuFamily::Arm, (__ARM_ARCH >= 7 ? CpuInfo::kArmV7 : 0) |
                                (hardware & HWCAP_ARM_VFPv3 ? CpuInfo::kVfpV3 : 0) |
                                (hardware & HWCAP_ARM_NEON ? CpuInfo::kNeon : 0)};
#else
    return {};
#endif
}

} // namespace

CpuInfo probeCpu() {
    return replacement.value_or(realCpu());
}

void replaceCpu(std::optional<CpuInfo> answer) {
    replacement = answer;
}

} // namespace services
