#include "bench/support/measure.h"
#include "ui/text/html_parser_adapter.h"

#include <string>
#include <vector>

namespace {

// Markup of about `bytes` bytes: styled runs nested a few deep, breaks, line feeds, pictures and comments.
std::string markupOf(std::size_t bytes) {
    const std::string unit =
        "<FONT COLOR=\"#ff8000\" SIZE=\"20\" DATA=\"link\">a word &amp; more"
        "<FONT BLOD=\"true\" UNDERLINE='true'>bold\nnext row</FONT><BR/>"
        "<IMG SRC=\"Image/icon.png\" WIDTH=\"20\" HEIGHT=\"20\"/><!-- a note --> tail</FONT>plain text\n";
    std::string markup;
    while (markup.size() < bytes) {
        markup += unit;
    }
    return markup;
}

// One run of text with a line feed now and then, inside one FONT.
std::string runOf(std::size_t bytes) {
    std::string markup = "<FONT SIZE=\"18\">";
    while (markup.size() < bytes) {
        markup += std::string(200, 'x') + '\n';
    }
    return markup + "</FONT>";
}

void parse(const std::string& markup) {
    std::vector<HtmlElement> elements;
    benchmark::DoNotOptimize(HtmlParserAdapter::parseHtml(markup.c_str(), elements));
    benchmark::DoNotOptimize(elements.data());
}

// Goal: "ratio" at most 12, the time of 1 MB of markup over that of 100 kB: parsing and flattening are
// linear in the markup.
void MarkupTimeGrowsWithTheText(benchmark::State& state) {
    const std::string large = markupOf(1'000'000);
    const std::string small = markupOf(100'000);
    bench::compare(
        state, [&] { parse(large); }, [&] { parse(small); });
}
BENCHMARK(MarkupTimeGrowsWithTheText);

// Goal: "ratio" at most 12, as above for one long run of text, which the text buffer takes whole.
void LongRunTimeGrowsWithTheText(benchmark::State& state) {
    const std::string large = runOf(1'000'000);
    const std::string small = runOf(100'000);
    bench::compare(
        state, [&] { parse(large); }, [&] { parse(small); });
}
BENCHMARK(LongRunTimeGrowsWithTheText);

// Goal: "ratio" at most 12, as above for bad markup, whose fault stands at the very end.
void BadMarkupTimeGrowsWithTheText(benchmark::State& state) {
    const std::string large = markupOf(1'000'000) + "<BR>";
    const std::string small = markupOf(100'000) + "<BR>";
    bench::compare(
        state, [&] { parse(large); }, [&] { parse(small); });
}
BENCHMARK(BadMarkupTimeGrowsWithTheText);

} // namespace
