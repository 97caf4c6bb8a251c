#pragma once

#include <map>
#include <string>
#include <vector>

// One piece of a rich text, in document order.
struct HtmlElement {
    enum Type : int { Text = 0, Picture = 1, RowBreak = 2 };
    // Under the attribute's index in the markup's attribute table; a text run's text is under kText.
    static constexpr int kText = 16;

    int type = Text;
    std::map<int, std::string> attributes;
};

// Reads rich-text markup into elements. Main thread.
class HtmlParserAdapter {
public:
    // 1 when the markup parsed. Otherwise 0, and the elements are one text run of the whole input as
    // it stands; an empty text gives no element.
    // Elements are appended. Elements nested deeper than HPARSE_MAX_DEPTH (64) make bad markup.
    static int parseHtml(const char* text, std::vector<HtmlElement>& elements);
    static void deleteElements(std::vector<HtmlElement>& elements);
};
