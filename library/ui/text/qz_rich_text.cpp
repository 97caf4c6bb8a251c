/*
 * Turns markup into rows of labels and pictures inside a vertical box, and handles the zoom and
 * the end of a touch. init and setText both clear the children and run build, which parses the
 * text and fills one row at a time: runOf lays an element's attributes over the default style,
 * labelOf makes the label, and wrap splits a run when a width is set. The steps of a build share
 * the current row, which is null again once build is done.
 */
#include "ui/text/qz_rich_text.h"

#include "engine/actions/interval_actions.h"
#include "engine/core/log.h"
#include "engine/core/utf.h"
#include "engine/input/touch.h"
#include "engine/text/font_atlas_cache.h"
#include "ui/core/qz_image.h"
#include "ui/text/html_parser_adapter.h"
#include "ui/text/qz_label.h"
#include "ui/text/text_functions.h"
#include "ui/text/text_scan.h"

#include <strings.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

namespace {

// Attributes of the markup, by their index.
enum Attribute : int {
    // These are keys into the attribute map that the parser fills, so the numbers have to match
    // the parser's.
    kFont = 0,
    kSize = 1,
    kColor = 2,
    kUnderline = 3,
    kBold = 4,
    kAlign = 5,
    kVAlign = 6,
    kItalic = 7,
    kStrokeWidth = 8,
    kStrokeColor = 10,
    kLeading = 11,
    kData = 12,
    kSource = 13,
    kWidth = 14,
    kHeight = 15,
    kBackground = 17,
};

constexpr int kZoomTag = static_cast<int>(0xCCCB0001);
constexpr float kZoomDuration = 0.05F;

bool sameText(const std::string& text, const char* name) {
    return strcasecmp(text.c_str(), name) == 0;
}

// A decimal number read as the standard conversion does: what is not a number reads as 0.
double decimalOf(const std::string& text) {
    // A NaN compares false with everything, so the clamp in numberOf could not bound it.
    const double value = std::strtod(text.c_str(), nullptr);
    return std::isnan(value) ? 0 : value;
}

// Within 0 and the bound, an infinity as the nearer one.
float numberOf(const std::string& text, float most) {
    // With a bound of 256, "300" gives 256 and "-5" gives 0.
    return static_cast<float>(std::clamp(decimalOf(text), 0.0, static_cast<double>(most)));
}

// The index of the name, in any case, or the fallback.
int indexOf(const std::string& text, const std::array<const char*, 3>& names, int fallback) {
    for (std::size_t index = 0; index < names.size(); ++index) {
        if (sameText(text, names[index])) {
            return static_cast<int>(index);
        }
    }
    eng::logDebug("Sorry , I don't know what you this attribute : " + text);
    return fallback;
}

const std::string* find(const HtmlElement& element, int attribute) {
    const auto found = element.attributes.find(attribute);
    return found == element.attributes.end() ? nullptr : &found->second;
}

} // namespace

// One text run being laid out.
struct QZRichText::Run {
    std::string text;
    textStyle style;
    // Absent differs from empty: an attribute that is present but empty still makes the label
    // tappable.
    std::optional<std::string> data;
    std::optional<std::string> background;
};

QZRichText::QZRichText() = default;

QZRichText::~QZRichText() = default;

QZRichText* QZRichText::create(eng::ScriptHandler handler, const std::string& text, const textStyle& style,
                               const eng::Size& size) {
    auto richText = eng::makeRef<QZRichText>();
    return richText->init(text, style, std::move(handler), size) ? eng::autoreleased(richText) : nullptr;
}

// The members are set before build reads them. The handler is moved into the existing cell, which
// tappable children share, and rows from an earlier call are removed first.
bool QZRichText::init(const std::string& text, const textStyle& style, eng::ScriptHandler handler,
                      const eng::Size& size) {
    if (!QZUIComponent::init()) {
        return false;
    }
    _style = style;
    *_dataHandler = std::move(handler);
    _size = size;
    _text = text;
    removeRows();
    build();
    return true;
}

void QZRichText::setText(const std::string& text) {
    removeRows();
    _text = text;
    build();
}

void QZRichText::removeRows() {
    // An exit may run scripts that change the children meanwhile.
    const Children children = getChildren();
    for (const eng::RefPtr<eng::Node>& child : children) {
        removeChild(child.get(), true);
    }
}

void QZRichText::setClickToEnlarge(bool enlarge) {
    _clickToEnlarge = enlarge;
    setTapEnabled(enlarge);
}

void QZRichText::setContainer(QZVBox* container) {
    _container = eng::RefPtr<QZVBox>(container);
}

void QZRichText::needsLayout() {
    if (_container) {
        _container->needsLayout();
        setContentSize(_container->getContentSize());
    }
}

// The alignment is that of the default style; one set on a run reaches only the run's label.
void QZRichText::addRow() {
    _row = QZHBox::create(static_cast<QZHAlignmentType>(_style.vAlignment), QZVAlignmentCenter, 0, {});
    _container->addChildUnSort(_row);
}

void QZRichText::build() {
    std::vector<HtmlElement> elements;
    HtmlParserAdapter::parseHtml(_text.c_str(), elements);
    QZVBox* container = QZVBox::create(QZHAlignmentCenter, static_cast<QZVAlignmentType>(_style.hAlignment),
                                       _style.leading, {});
    addChild(container, 0);
    setContainer(container);
    container->setNeedBlockLine(true);
    addRow();
    if (_size.width > 0) {
        // The container is at least as wide as the rich text.
        eng::Node* width = eng::Node::create();
        width->setContentSize({_size.width, 0});
        _row->addChild(width);
        // A fresh row, because the spacer already fills the first one and wrap starts at the width
        // of the current row.
        addRow();
    }
    for (const HtmlElement& element : elements) {
        if (element.type == HtmlElement::RowBreak) {
            _row->needsLayout();
            addRow();
        } else if (element.type == HtmlElement::Picture) {
            addPicture(element);
        } else if (element.type == HtmlElement::Text) {
            const Run run = runOf(element);
            if (_size.width > 0) {
                wrap(run);
            } else {
                if (QZLabel* label = labelOf(unEscapText(run.text), run)) {
                    addBackground(label, run);
                    _row->addChildUnSort(label);
                }
            }
        }
    }
    HtmlParserAdapter::deleteElements(elements);
    // No break follows the last row, so it is laid out here, before the container's size is taken.
    _row->needsLayout();
    // The container holds the rows; this pointer serves only addRow, addPicture and wrap during a
    // build.
    _row = nullptr;
    needsLayout();
}

void QZRichText::addPicture(const HtmlElement& element) {
    const std::string* source = find(element, kSource);
    QZImage* image = QZImage::create(source ? *source : std::string());
    if (!image) {
        return;
    }
    image->setScaleContent(true, true);
    const std::string* width = find(element, kWidth);
    const std::string* height = find(element, kHeight);
    // Both sides have to be given and above zero, otherwise no size is set: a width of 100 with a
    // height of "auto", which reads as 0, changes nothing. A side of 3000 is cut to 2048.
    if (width && height) {
        const eng::Size size{numberOf(*width, kMostPictureSide), numberOf(*height, kMostPictureSide)};
        if (size.width != 0 && size.height != 0) {
            image->setImageSize(size, true, true);
        }
    }
    if (const std::string* data = find(element, kData)) {
        image->shareDataScriptFunc(_dataHandler, *data);
    }
    _row->addChildUnSort(image);
}

// Starts from a copy of the default style, so whatever the element does not set keeps its default.
// The text comes from the same map and is still escaped here.
QZRichText::Run QZRichText::runOf(const HtmlElement& element) const {
    Run run;
    run.style = _style;
    textStyle& style = run.style;
    for (const auto& [attribute, value] : element.attributes) {
        switch (attribute) {
        case kFont:
            style.fontName = value;
            break;
        case kSize:
            style.fontSize = numberOf(value, kMostFontSize);
            break;
        case kColor:
            style.labelColor = getColor3BByStr(value);
            break;
        case kUnderline:
            style.IsUnderLine = getBoolValueByStr(value);
            break;
        case kBold:
            style.IsBold = getBoolValueByStr(value);
            break;
        case kAlign:
            style.hAlignment = getTextAlignmentByStr(value);
            break;
        case kVAlign:
            style.vAlignment = getVTextAlignmentByStr(value);
            break;
        case kItalic:
            style.IsItalic = getBoolValueByStr(value);
            break;
        case kStrokeWidth:
            style.lineWidth = numberOf(value, kMostStrokeWidth);
            break;
        case kStrokeColor:
            style.lineColor = getColor3BByStr(value);
            break;
        case kLeading:
            style.leading = static_cast<float>(decimalOf(value));
            break;
        case kData:
            run.data = value;
            break;
        case kBackground:
            run.background = value;
            break;
        case HtmlElement::kText:
            run.text = value;
            break;
        default:
            break;
        }
    }
    return run;
}

QZLabel* QZRichText::labelOf(const std::string& text, const Run& run) const {
    QZLabel* label = QZLabel::create(text, {}, run.style);
    if (label && run.data) {
        label->setTapEnabled(true);
        label->shareDataScriptFunc(_dataHandler, *run.data);
    }
    return label;
}

void QZRichText::addBackground(QZLabel* label, const Run& run) const {
    if (!run.background) {
        return;
    }
    if (QZImage* background = QZImage::create(*run.background)) {
        const eng::Size size = label->getContentSize();
        background->setPosition(size.width / 2, size.height / 2);
        label->addChild(background, -1);
    }
}

// Fills rows greedily: the units from start up to index wait as one piece, which becomes a label
// when the next glyph does not fit or the run ends. Entities are decoded first, so that each
// counts as one unit. The measure is the default font at the run's size, whatever font the run
// names.
void QZRichText::wrap(const Run& run) {
    eng::FontAtlas* atlas = eng::FontAtlasCache::getInstance()->getFontAtlas(
        kDefaultFontFile, eng::FontAtlas::sizeOf(run.style.fontSize));
    if (!atlas) {
        return;
    }
    const float lineHeight = atlas->getLineHeight();
    const std::u16string units = eng::toUtf16(unEscapText(run.text));
    const auto piece = [&](std::size_t from, std::size_t to) {
        return labelOf(eng::toUtf8(std::u16string_view(units).substr(from, to - from)), run);
    };
    // Laid out first, so that the width counts what earlier elements put on the row and this run
    // continues behind it.
    _row->needsLayout();
    float x = _row->getContentSize().width;
    std::size_t start = 0;
    bool retry = false;
    for (std::size_t index = 0; index < units.size();) {
        const char16_t unit = units[index];
        const ScannedUnit scanned = scanUnit(*atlas, unit, run.style.fontSize);
        if (scanned.kind == ScannedUnit::kSpace) {
            // A space does not break the row. x may pass the width here, and the break then comes
            // at the next glyph.
            x += scanned.width;
        } else if (scanned.kind == ScannedUnit::kMark) {
            // Marks sit on the letter before them.
        } else if (!atlas->hasGlyph(unit)) {
            eng::logDebug("not found!  unicode : " + std::to_string(unit) + " ");
            x += lineHeight * 0.5F;
        } else {
            float advance = atlas->getAdvance(unit).value_or(0);
            // An advance under a tenth of the line height, a missing one included, counts as half
            // the height: with a height of 20, 1 becomes 10.
            if (advance < lineHeight * 0.1F) {
                advance = lineHeight * 0.5F;
            }
            // With a width of 100, no gap, x at 0 and advances of 19, x goes 20, 40, 60, 80; the
            // fifth unit still fits, as 80 + 19 = 99, and leaves x at 100. The sixth would reach
            // 119, so units 0 to 4 become a label and the new row starts with x at 19.
            if (x + advance + _row->getGap() > _size.width) {
                if (index == start && !retry) {
                    // The run starts on a row of its own, and tries the unit there again.
                    _row->needsLayout();
                    addRow();
                    // index stays where it is, so the same unit is measured again from 0. Without
                    // this flag, a unit wider than the whole width would add rows forever.
                    retry = true;
                    x = 0;
                    continue;
                }
                if (index == start) {
                    // Not even one unit fits: the rest stands unbroken on this row.
                    eng::logDebug("RichText createLabel error!!!! dimensions is too small!");
                    break;
                }
                if (QZLabel* label = piece(start, index)) {
                    _row->addChild(label);
                }
                addRow();
                // The unit that did not fit opens the new row; its advance goes into x below, so
                // the loop can move past it.
                start = index;
                retry = false;
                x = advance;
            } else {
                retry = false;
                x += advance + 1;
            }
        }
        ++index;
    }
    // Takes what is left since the last break, or the whole run when nothing broke. The row is
    // laid out later, by the next wrapped run, a row break or the end of build.
    if (QZLabel* last = piece(start, units.size())) {
        addBackground(last, run);
        _row->addChildUnSort(last);
    }
}

// The tag singles out this zoom, so a quick release replaces the growing action and leaves other
// actions running. The target scale is absolute, so a zoom cut short still ends at exactly 1 or
// 1.1.
void QZRichText::zoomTo(float scale) {
    stopActionByTag(kZoomTag);
    eng::Action* zoom = eng::ScaleTo::create(kZoomDuration, scale);
    zoom->setTag(kZoomTag);
    runAction(zoom);
}

bool QZRichText::onTouchBegan(eng::Touch* touch, eng::EventTouch* event) {
    if (!QZUIComponent::onTouchBegan(touch, event)) {
        return false;
    }
    if (_clickToEnlarge) {
        zoomTo(1.1F);
    }
    return true;
}

void QZRichText::onTouchEnded(eng::Touch* touch, eng::EventTouch*) {
    if (!touch) {
        return;
    }
    // The parent's reaction may remove this rich text, so it is held until the return. The end
    // position is stored before the parent is told, and a rich text that is hidden or off the
    // stage by now reports nothing.
    const eng::RefPtr<QZRichText> self(this);
    if (_clickToEnlarge) {
        zoomTo(1);
    }
    setTouchEndPos(touch->getLocation());
    if (eng::Node* parent = getParent(); parent && isRunning() && isVisible()) {
        parent->checkChildInfo(2, this, touch);
    }
}

void QZRichText::onTouchCancelled(eng::Touch* touch, eng::EventTouch* event) {
    const eng::RefPtr<QZRichText> self(this);
    if (_clickToEnlarge) {
        zoomTo(1);
    }
    QZUIComponent::onTouchCancelled(touch, event);
}

bool QZRichText::getBoolValueByStr(const std::string& text) {
    return sameText(text, "true");
}

int QZRichText::getTextAlignmentByStr(const std::string& text) {
    return indexOf(text, {"kTextAlignmentLeft", "kTextAlignmentCenter", "kTextAlignmentRight"}, 1);
}

int QZRichText::getVTextAlignmentByStr(const std::string& text) {
    return indexOf(
        text, {"kVerticalTextAlignmentTop", "kVerticalTextAlignmentCenter", "kVerticalTextAlignmentBottom"},
        0);
}

eng::Color3B QZRichText::getColor3BByStr(const std::string& text) {
    // Too short to hold even red and green: no colour that markup meant, so the safe black.
    constexpr std::size_t kShortest = 5;
    // Five characters are enough for "#FF80", which reads as FF, 80 and a blue of 0; "#F80" has
    // four and gives black.
    return text.size() < kShortest ? eng::Color3B{0, 0, 0} : color6_to_ccc3(text);
}

void QZRichText::string_replace(std::string& text, const std::string& from, const std::string& to) {
    if (from.empty()) {
        return;
    }
    // The search resumes behind the inserted text, so a replacement that contains the pattern
    // cannot loop: "a" to "aa" turns "aba" into "aabaa".
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
        text.replace(at, from.size(), to);
    }
}

// Only these four entities are decoded; others, such as "&nbsp;", stay in the text as written.
std::string QZRichText::unEscapText(const std::string& text) {
    std::string plain = text;
    string_replace(plain, "&amp;", "&");
    string_replace(plain, "&lt;", "<");
    string_replace(plain, "&gt;", ">");
    string_replace(plain, "&quot;", "\"");
    return plain;
}
