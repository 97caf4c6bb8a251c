#include "ui/text/html_parser_adapter.h"

#include "engine/core/log.h"
#include "ui/text/markup/markup_parser.h"
#include "ui/text/markup/markup_tables.h"

#include <cstring>
#include <memory>

namespace {

static_assert(HtmlElement::kText == HATTR_TEXT);

using Attributes = std::map<int, std::string>;

struct ParserDeleter {
    void operator()(hparse* parser) const { hparse_delete(parser); }
};

struct TreeDeleter {
    void operator()(hnode* root) const { hnode_delete(root); }
};

// The reader of one parse; each parse has its own, so a parse that fails half-way leaves nothing behind.
struct Input {
    const char* text;
    std::size_t length;
    std::size_t position;
};

int getChar(unsigned char* out, void* user, ioctx* /*context*/) {
    auto* input = static_cast<Input*>(user);
    if (input->position >= input->length) {
        return 0;
    }
    *out = static_cast<unsigned char>(input->text[input->position++]);
    return 1;
}

void stepBack(void* user) {
    auto* input = static_cast<Input*>(user);
    if (input->position > 0) {
        --input->position;
    }
}

void logError(const char* message) {
    eng::logDebug(std::string("HtmlParserAdapter::parseHtml  Error - ") + message + "~~~~~~~~~");
}

void onError(const char* message, void* /*user*/) {
    logError(message);
}

int onWarning(const char* /*message*/, int /*line*/, int /*column*/, void* /*user*/) {
    return 1;
}

void onSyntaxError(const char* message, int /*line*/, int /*column*/, void* /*user*/) {
    logError(message);
}

void addAttributes(const hnode* node, Attributes& attributes, bool withValue) {
    for (const hattr* attr = hnode_attr(node); attr != nullptr; attr = hattr_next(attr)) {
        if (withValue || hattr_index(attr) != HATTR_TEXT) {
            const char* value = hattr_value(attr);
            attributes[hattr_index(attr)] = value != nullptr ? value : "";
        }
    }
}

// A text run of the attributes and the text, as runs split at each line feed with a row break between
// neighbours; a final line feed leaves an empty last run.
void split(const std::string& text, const Attributes& attributes, std::vector<HtmlElement>& elements) {
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = text.find('\n', start);
        HtmlElement& run = elements.emplace_back(HtmlElement{HtmlElement::Text, attributes});
        run.attributes[HtmlElement::kText] = text.substr(start, end == std::string::npos ? end : end - start);
        if (end == std::string::npos) {
            return;
        }
        elements.push_back(HtmlElement{HtmlElement::RowBreak, {}});
        start = end + 1;
    }
}

// What one node adds, under the attributes that it inherits.
void addElement(const hnode* node, const Attributes& inherited, std::vector<HtmlElement>& elements) {
    if (hnode_type(node) == HNODE_ELEM && hnode_elem(node) == HELEM_IMG) {
        HtmlElement& picture = elements.emplace_back(HtmlElement{HtmlElement::Picture, {}});
        addAttributes(node, picture.attributes, true);
    } else if (hnode_type(node) == HNODE_ELEM && hnode_elem(node) == HELEM_BR) {
        elements.push_back(HtmlElement{HtmlElement::RowBreak, {}});
    } else if (hnode_type(node) == HNODE_TEXT && *hnode_text(node) != '\0') {
        const hnode* parent = hnode_parent(node);
        if (hnode_type(parent) != HNODE_ELEM || hnode_elem(parent) != HELEM_IMG) {
            split(hnode_text(node), inherited, elements);
        }
    }
}

// Flattens the tree in document order, without recursion. `inherited` holds, for every node whose
// children are being visited, the attributes its children receive: a FONT's own but VALUE over those
// above it.
void printNodes(const hnode* root, std::vector<HtmlElement>& elements) {
    std::vector<Attributes> inherited(1);
    const hnode* node = hnode_child(root);
    while (node != nullptr) {
        addElement(node, inherited.back(), elements);
        if (const hnode* child = hnode_child(node); child != nullptr) {
            Attributes below = inherited.back();
            if (hnode_type(node) == HNODE_ELEM && hnode_elem(node) == HELEM_FONT) {
                addAttributes(node, below, false);
            }
            inherited.push_back(std::move(below));
            node = child;
            continue;
        }
        while (node != nullptr && hnode_next(node) == nullptr) {
            node = hnode_parent(node);
            if (node == root) {
                node = nullptr;
            } else {
                inherited.pop_back();
            }
        }
        if (node != nullptr) {
            node = hnode_next(node);
        }
    }
}

} // namespace

int HtmlParserAdapter::parseHtml(const char* text, std::vector<HtmlElement>& elements) {
    if (text == nullptr || *text == '\0') {
        return 0;
    }
    Input input{text, std::strlen(text), 0};
    ioctx context{};
    ioctx_init(&context);
    context.get_char = getChar;
    context.step_back = stepBack;
    context.on_error = onError;
    context.on_warning = onWarning;
    context.on_syntax_error = onSyntaxError;
    context.user = &input;

    const std::unique_ptr<hparse, ParserDeleter> parser(hparse_alloc(HPARSE_STRICT));
    hnode* built = nullptr;
    const int parsed = parser != nullptr ? hparse_tree(parser.get(), &context, &built) : 0;
    const std::unique_ptr<hnode, TreeDeleter> root(built);
    if (parsed == 0) {
        if (parser == nullptr) {
            logError("memory exhausted");
        }
        elements.push_back(HtmlElement{HtmlElement::Text, {{HtmlElement::kText, text}}});
        return 0;
    }
    printNodes(root.get(), elements);
    return 1;
}

void HtmlParserAdapter::deleteElements(std::vector<HtmlElement>& elements) {
    elements.clear();
}
