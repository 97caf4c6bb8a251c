// Reads hostile markup into rich-text elements.

#include "require.h"
#include "ui/text/html_parser_adapter.h"

#include <cstring>
#include <string>
#include <vector>

namespace {

// Lists match only if they have the same length and agree pair by pair in order, on type and
// attributes alike, so a reordered list counts as different.
bool same(const std::vector<HtmlElement>& some, const std::vector<HtmlElement>& others) {
    if (some.size() != others.size()) {
        return false;
    }
    for (std::size_t index = 0; index < some.size(); ++index) {
        if (some[index].type != others[index].type || some[index].attributes != others[index].attributes) {
            return false;
        }
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size) {
    const auto* chars = reinterpret_cast<const char*>(data);
    // The parser takes a zero-terminated string, so the text is cut at the first zero byte: the
    // bytes "ab", 0, "cd" give "ab". Without the cut, the size checks below would count bytes the
    // parser never sees. The search is bounded by size because the fuzzer's data need not end in a
    // zero.
    const std::string markup(chars, strnlen(chars, size));

    std::vector<HtmlElement> elements;
    const int result = HtmlParserAdapter::parseHtml(markup.c_str(), elements);
    if (markup.empty()) {
        require(result == 0 && elements.empty(), "an empty text gives no element");
        return 0;
    }
    if (result == 0) {
        require(elements.size() == 1 && elements[0].type == HtmlElement::Text &&
                    elements[0].attributes == std::map<int, std::string>{{HtmlElement::kText, markup}},
                "bad markup comes back whole as one run");
        return 0;
    }
    require(result == 1, "a parse succeeds or fails");
    // Sums the bytes of the text runs alone, for the upper bound checked after the loop.
    std::size_t textBytes = 0;
    for (const HtmlElement& element : elements) {
        switch (element.type) {
        case HtmlElement::Text: {
            const auto text = element.attributes.find(HtmlElement::kText);
            require(text != element.attributes.end(), "a run has a text");
            require(text->second.find('\n') == std::string::npos, "runs are split at line feeds");
            textBytes += text->second.size();
            break;
        }
        case HtmlElement::RowBreak:
            require(element.attributes.empty(), "a row break has no attributes");
            break;
        case HtmlElement::Picture:
            break;
        default:
            // Reached only by a type without a case above, and ends the run.
            require(false, "an element is a run, a picture or a row break");
        }
    }
    require(textBytes <= markup.size(), "runs hold only text of the markup");

    std::vector<HtmlElement> again;
    // The second parse fills its own list while the first is still intact. This has to come before
    // deleteElements, which empties the list it would be compared with.
    require(HtmlParserAdapter::parseHtml(markup.c_str(), again) == 1 && same(elements, again),
            "a parse depends on the markup alone");
    HtmlParserAdapter::deleteElements(elements);
    require(elements.empty(), "deleting empties the list");
    return 0;
}
