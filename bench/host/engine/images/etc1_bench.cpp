#include "bench/support/measure.h"
#include "engine/images/image.h"
#include "tests/host/engine/images/image_fixtures.h"

namespace {

constexpr int kSide = 2048;
constexpr double kFrameBudget = 0.050;

// Reports "budgets": how many times 50 ms one conversion of a 2048 × 2048 JPEG to ETC1 takes, which is why
// it runs on a thread of its own; and "jpeg", the same for decoding the JPEG.
void ConvertToEtc1(benchmark::State& state) {
    std::string rgb(std::size_t{kSide} * kSide * 3, '\0');
    for (std::size_t index = 0; index < rgb.size(); ++index) {
        rgb[index] = static_cast<char>((index / 3 % kSide) ^ (index / 3 / kSide) ^ (index % 3 * 85));
    }
    const std::string jpeg = fixtures::jpeg(kSide, kSide, rgb);
    const auto image = eng::makeRef<eng::Image>();
    const double decoding = bench::secondsOf([&] { image->initWithImageData(jpeg); });
    if (image->getWidth() != kSide) {
        return state.SkipWithError("the image does not decode");
    }
    double encoding = 0;
    for (auto _ : state) {
        encoding = bench::secondsOf([&] { benchmark::DoNotOptimize(image->encodePkm()); });
    }
    state.counters["budgets"] = encoding / kFrameBudget;
    state.counters["jpeg"] = decoding / kFrameBudget;
}
BENCHMARK(ConvertToEtc1)->Iterations(2)->Unit(benchmark::kMillisecond);

} // namespace
