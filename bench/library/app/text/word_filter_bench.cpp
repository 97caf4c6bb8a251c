#include "app/text/word_filter.h"
#include "bench/support/measure.h"

#include <random>

namespace {

// Characters from the CJK block, three bytes each in UTF-8.
std::string characterOf(unsigned int index) {
    const char32_t character = 0x4E00 + index;
    return {static_cast<char>(0xE0 | character >> 12), static_cast<char>(0x80 | (character >> 6 & 0x3F)),
            static_cast<char>(0x80 | (character & 0x3F))};
}

// Words of two characters, each with a first character of its own.
WordFilter filterWith(unsigned int words) {
    std::string file = "deal\r\n";
    for (unsigned int index = 0; index < words; ++index) {
        file += characterOf(index) + characterOf(index + 1) + "\r\n";
    }
    WordFilter filter;
    filter.load(file);
    return filter;
}

// Characters drawn from the first `range`.
std::string textOf(std::size_t characters, unsigned int range = 10'000) {
    std::minstd_rand random(7);
    std::string text;
    for (std::size_t index = 0; index < characters; ++index) {
        text += characterOf(random() % range);
    }
    return text;
}

// Goal: "ratio" about 1, the time of one text ten times as long over that of ten short ones: the filter is
// linear in the text.
void FilterTimeGrowsWithTheText(benchmark::State& state) {
    const WordFilter filter = filterWith(1000);
    const std::string shortText = textOf(10'000);
    const std::string longText = textOf(100'000);
    bench::compare(
        state, [&] { benchmark::DoNotOptimize(filter.filter(longText)); },
        [&] {
            for (int round = 0; round < 10; ++round) {
                benchmark::DoNotOptimize(filter.filter(shortText));
            }
        });
}
BENCHMARK(FilterTimeGrowsWithTheText);

// Goal: "ratio" about 1, the time with 10,000 words over that with 100, for a text whose every character
// begins a word of both lists, so that both compare as much.
void FilterTimeDoesNotGrowWithTheWords(benchmark::State& state) {
    const WordFilter many = filterWith(10'000);
    const WordFilter few = filterWith(100);
    const std::string text = textOf(100'000, 100);
    bench::compare(
        state, [&] { benchmark::DoNotOptimize(many.filter(text)); },
        [&] { benchmark::DoNotOptimize(few.filter(text)); });
}
BENCHMARK(FilterTimeDoesNotGrowWithTheWords);

} // namespace
