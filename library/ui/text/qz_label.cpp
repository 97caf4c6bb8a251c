#include "ui/text/qz_label.h"

#include "engine-patches/qz_map.h"
#include "engine/core/utf.h"
#include "engine/input/touch.h"
#include "engine/scene/sprite.h"
#include "engine/text/font_atlas_cache.h"
#include "ui/text/text_scan.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

constexpr const char* kDots = "...";

eng::TextHAlignment hAlignmentOf(int value) {
    return static_cast<eng::TextHAlignment>(std::clamp(value, 0, 2));
}

eng::TextVAlignment vAlignmentOf(int value) {
    return static_cast<eng::TextVAlignment>(std::clamp(value, 0, 2));
}

float radians(float degrees) {
    return degrees * std::numbers::pi_v<float> / 180;
}

} // namespace

QZLabel::QZLabel() = default;

// The data handler goes with the label only when it is the label's own.
QZLabel::~QZLabel() = default;

QZLabel* QZLabel::create(const std::string& text, const eng::Size& dimensions, const textStyle& style) {
    auto label = eng::makeRef<QZLabel>();
    return label->initLabelStyle(text, dimensions, style) ? eng::autoreleased(label) : nullptr;
}

QZLabel* QZLabel::create(const std::string& text, const std::string& fontName, float fontSize,
                         const eng::Size& dimensions, int hAlignment, int vAlignment) {
    textStyle style;
    style.fontName = fontName;
    style.fontSize = fontSize;
    style.labelColor = {255, 255, 255};
    style.hAlignment = hAlignment;
    style.vAlignment = vAlignment;
    style.lineWidth = 2;
    style.lineColor = {255, 255, 255};
    return create(text, dimensions, style);
}

bool QZLabel::initLabelStyle(const std::string& text, const eng::Size& dimensions, const textStyle& style) {
    if (!QZUIComponent::init()) {
        return false;
    }
    textStyle applied = style;
    applied.fontName = kDefaultFontFile;
    removeShadowNode();
    if (_label && _label->getParent() == this) {
        _label->removeFromParent();
    }
    _dimensions = dimensions;
    _text = text;
    setIgnoreAnchorPointForPosition(false);
    setAnchorPoint({0.5F, 0.5F});
    _style = applied;
    _label = eng::Label::create(text, kDefaultFontFile, applied.fontSize, dimensions,
                                hAlignmentOf(applied.hAlignment), vAlignmentOf(applied.vAlignment));
    _needsLayout = true;
    setColor(applied.labelColor);
    setOpacity(255);
    setLabelAnchorPoint({0.5F, 0.5F});
    _initialised = true;
    needsLayout();
    updateContentSize();
    const eng::Size content = getContentSize();
    _label->setPosition(content.width / 2, content.height / 2 + applied.offsetY);
    _label->setVisible(true);
    addChild(_label.get(), 1);
    setShadow(applied.lineWidth, applied.lineColor, kLabelShadowOutline, 45);
    setUnderLine(applied.IsUnderLine, 2);
    return true;
}

void QZLabel::makeEngineLabel(const textStyle& style) {
    if (_label) {
        _label->removeFromParent();
    }
    _label = eng::Label::create(_text, kDefaultFontFile, style.fontSize, _dimensions,
                                hAlignmentOf(style.hAlignment), vAlignmentOf(style.vAlignment));
    const eng::Size content = getContentSize();
    _label->setPosition(content.width / 2, content.height / 2 + _style.offsetY);
    _label->setVisible(true);
    addChild(_label.get(), 1);
    _needsLayout = true;
}

void QZLabel::setStyle(const textStyle& style) {
    if (style == _style) {
        return;
    }
    textStyle applied = style;
    applied.fontName = kDefaultFontFile;
    makeEngineLabel(applied);
    setColor(applied.labelColor);
    setOpacity(255);
    setShadow(applied.lineWidth, applied.lineColor, kLabelShadowOutline, 45);
    setUnderLine(applied.IsUnderLine, 2);
    _style = applied;
}

void QZLabel::setCurrentLabel(eng::Label* label) {
    _label = eng::RefPtr<eng::Label>(label);
    _needsLayout = true;
}

void QZLabel::setText(const std::string& text) {
    if (text == _text) {
        return;
    }
    _needsLayout = true;
    _text = text;
    needsLayout();
}

void QZLabel::setElipsisEnabled(bool enabled) {
    _elipsisEnabled = enabled;
    if (enabled && _elipsisWidth > 0) {
        _needsLayout = true;
    }
}

void QZLabel::setElipsisWidth(float width) {
    _elipsisWidth = width;
    if (_elipsisEnabled) {
        _needsLayout = true;
    }
}

void QZLabel::setOpacity(std::uint8_t opacity) {
    _opacity = opacity;
    if (_label && _label->getParent() != this) {
        _label->setOpacity(opacity);
    }
    for (const auto& child : getChildren()) {
        child->setOpacity(opacity);
    }
    if (_shadowNode) {
        for (const auto& copy : _shadowNode->getChildren()) {
            copy->setOpacity(opacity);
        }
    }
}

void QZLabel::setColor(const eng::Color3B& color) {
    _style.labelColor = color;
    _currentColor = color;
    _needsLayout = true;
}

void QZLabel::setLabelAnchorPoint(const eng::Point& anchor) {
    _labelAnchorPoint = anchor;
    if (_label) {
        _label->setAnchorPoint(anchor);
        if (!_text.empty()) {
            updateShadow();
        }
    }
}

void QZLabel::setDimensions(const eng::Size& dimensions) {
    _dimensions = dimensions;
    if (_label) {
        _label->setDimensions(dimensions);
    }
    _needsLayout = true;
}

void QZLabel::setShadow(float width, const eng::Color3B& color, int type, float angle) {
    _style.lineColor = color;
    _style.lineWidth = width;
    if (width >= 0) {
        _shadowWidth = width;
    }
    _shadowColor = color;
    _shadowType = type;
    _shadowAngle = angle + 180;
    if (!_text.empty()) {
        updateShadow();
    }
}

eng::Size QZLabel::getShadowOffset() const {
    return _shadowWidth > 2 ? eng::Size{1, 2} : eng::Size{1, 1 + _shadowWidth * 0.49999997F};
}

void QZLabel::setLineStroke(float width, const eng::Color3B& color) {
    if (width >= 0) {
        _strokeWidth = width;
    }
    _strokeColor = color;
}

void QZLabel::setUnderLine(bool on, float width) {
    _style.IsUnderLine = on;
    _underline = on;
    _underlineWidth = width;
}

void QZLabel::setUnderLine(bool on, float width, float offset) {
    setUnderLine(on, width);
    _underlineOffset = offset;
}

void QZLabel::removeShadowNode() {
    if (_shadowNode) {
        _shadowNode->removeFromParent();
        _shadowNode = nullptr;
    }
}

void QZLabel::updateShadow() {
    // An outline of another width changes the engine label's size, which the next layout takes.
    const int outline = _label ? _label->getOutlineWidth() : 0;
    applyShadow();
    if (_label && _label->getOutlineWidth() != outline) {
        _needsLayout = true;
    }
}

void QZLabel::applyShadow() {
    const float width = _shadowWidth;
    if (width <= 0) {
        removeShadowNode();
        // A width of none also takes the engine label's own outline away.
        if (_label && _label->isNewLabel() && _useNewOutline) {
            _label->setOutlineWidth(0);
        }
        return;
    }
    if (!_label) {
        return;
    }
    if (_label->isNewLabel() && _useNewOutline) {
        // The label's own outline needs no texture of the whole text.
        if (_label->getQuadCount() == 0) {
            return;
        }
        removeShadowNode();
        // The engine label holds the width to its most; past an int it is the most too.
        _label->setOutlineWidth(
            static_cast<int>(std::min(width, static_cast<float>(eng::FontAtlas::kMostOutlineWidth))));
        _label->setOutlineColor(_style.lineColor);
        return;
    }
    // The copies are the outline: the engine label keeps none of its own.
    _label->setOutlineWidth(0);
    eng::Texture2D* texture = _label->getTexture();
    if (!texture) {
        return;
    }
    const eng::Size side = texture->getContentSize();
    const eng::Point anchor = _label->getAnchorPoint();
    const eng::Point centre{(2 * width + side.width) * 0.5F + side.width * (anchor.x - 0.5F),
                            (2 * width + side.height) * 0.5F + side.height * (anchor.y - 0.5F)};
    const float near = std::min(width, 2.0F);
    removeShadowNode();
    _label->setBlendFunc(eng::kBlendAlphaPremultiplied);
    _shadowNode = eng::RefPtr<eng::Node>(eng::Node::create());
    _shadowNode->setCascadeColorEnabled(true);
    _shadowNode->setCascadeOpacityEnabled(true);
    const auto addCopy = [&](eng::Point at) {
        eng::Sprite* copy = eng::Sprite::createWithTexture(texture);
        copy->setPosition(at);
        copy->setScaleX(_label->getScaleX());
        copy->setScaleY(_label->getScaleY());
        copy->setColor(_style.lineColor);
        copy->setOpacity(_opacity);
        copy->setCascadeColorEnabled(true);
        copy->setCascadeOpacityEnabled(true);
        _shadowNode->addChild(copy, -1);
    };
    if (_shadowType == kLabelShadowOutline || _shadowType == kLabelShadowBoth) {
        for (int copy = 0; copy < 6; ++copy) {
            const float angle = radians(60.0F * static_cast<float>(copy));
            addCopy({centre.x - std::sin(angle) * near, centre.y - std::cos(angle) * near});
        }
    }
    if (_shadowType == kLabelShadowDrop || _shadowType == kLabelShadowBoth) {
        for (const float degrees : {_shadowAngle - 15, _shadowAngle + 15}) {
            const float angle = radians(degrees);
            addCopy({centre.x + std::sin(angle) * width, centre.y + std::cos(angle) * width});
        }
    }
    _shadowNode->setPosition(-near, -near);
    _shadowNode->setOpacity(_opacity);
    addChild(_shadowNode.get(), 0);
}

void QZLabel::updateContentSize() {
    setContentSize(_label ? _label->getBoundingBox().size : eng::Size{});
}

float QZLabel::runWidth() const {
    if (_label->getDimensions().width <= 0) {
        return _label->getContentSize().width;
    }
    auto probe = eng::makeRef<eng::Label>();
    probe->setNewLabel(_label->isNewLabel());
    probe->setOutlineWidth(_label->getOutlineWidth());
    probe->initWithTTF(_label->getString(), _label->getFontFile(), _label->getFontSize(), {},
                       eng::TextHAlignment::Left, eng::TextVAlignment::Top);
    return probe->getContentSize().width;
}

std::string QZLabel::shortened(const std::string& text) const {
    const int size = eng::FontAtlas::sizeOf(_style.fontSize);
    eng::FontAtlas* atlas =
        size >= 1 ? eng::FontAtlasCache::getInstance()->getFontAtlas(kDefaultFontFile, size) : nullptr;
    if (!atlas) {
        return text;
    }
    auto dots = eng::makeRef<eng::Label>();
    dots->initWithTTF(kDots, kDefaultFontFile, _style.fontSize, {}, eng::TextHAlignment::Left,
                      eng::TextVAlignment::Top);
    const float limit = std::trunc(_elipsisWidth - dots->getContentSize().width - 2);
    const std::u16string units = eng::toUtf16(text);
    float width = 0;
    std::size_t kept = units.size();
    for (std::size_t index = 0; index < units.size(); ++index) {
        const ScannedUnit unit = scanUnit(*atlas, units[index], _style.fontSize);
        if (unit.kind != ScannedUnit::kLetter) {
            width += unit.width;
            continue;
        }
        if (width + unit.width > limit) {
            kept = index;
            break;
        }
        width += unit.width + 1;
    }
    // A pair of surrogates stays whole.
    if (kept > 0 && kept < units.size() && units[kept - 1] >= 0xD800 && units[kept - 1] <= 0xDBFF) {
        --kept;
    }
    return eng::toUtf8(std::u16string_view(units).substr(0, kept)) + kDots;
}

void QZLabel::needsLayout() {
    if (!_needsLayout || !_initialised) {
        return;
    }
    ++_layouts;
    const eng::RefPtr<QZLabel> self(this);
    if (_elipsisEnabled && _elipsisWidth > 0 && _label) {
        _label->setString(_text);
        if (runWidth() > _elipsisWidth) {
            _text = shortened(_text);
        }
    }
    if (_label) {
        _label->setString(_text);
        _label->setColor(_currentColor);
        placeEngineLabel();
    }
    const int outline = _label ? _label->getOutlineWidth() : 0;
    setLabelAnchorPoint(_labelAnchorPoint);
    // The shadow may have given the engine label another outline, and so another size.
    if (_label && _label->getOutlineWidth() != outline) {
        placeEngineLabel();
    }
    if (_text.empty()) {
        removeShadowNode();
    }
    updateContentSize();
    _needsLayout = false;
}

void QZLabel::placeEngineLabel() {
    setContentSize(_label->getBoundingBox().size);
    const eng::Size content = getContentSize();
    _label->setPosition(content.width / 2, content.height / 2 + _style.offsetY);
}

void QZLabel::visit(eng::Renderer& renderer, const eng::AffineTransform& parentTransform,
                    bool parentChanged) {
    needsLayout();
    QZUIComponent::visit(renderer, parentTransform, parentChanged);
}

void QZLabel::draw(eng::Renderer& renderer, const eng::AffineTransform& transform, bool transformChanged) {
    QZUIComponent::draw(renderer, transform, transformChanged);
    if (!_underline || _text.empty() || !_label) {
        return;
    }
    const eng::Size size = _label->getContentSize();
    const eng::Point at = _label->getPosition();
    const eng::Point from{at.x - size.width * _labelAnchorPoint.x,
                          at.y - size.height * _labelAnchorPoint.y + _underlineOffset};
    const eng::Color3B color = _label->isNewLabel() ? _currentColor : _underlineColor;
    _underlineCommand.kind = eng::PrimitiveCommand::Kind::Lines;
    _underlineCommand.points = {transform.apply(from),
                                transform.apply(eng::Point{from.x + size.width, from.y})};
    _underlineCommand.color = {color.r, color.g, color.b, 255};
    _underlineCommand.size = _underlineWidth;
    _underlineCommand.globalZOrder = getGlobalZOrder();
    renderer.addCommand(&_underlineCommand, {this});
}

void QZLabel::registerDataScriptFunc(eng::ScriptHandler handler, const std::string& data) {
    _dataHandler = std::move(handler);
    _sharedDataHandler.reset();
    _data = data;
}

void QZLabel::shareDataScriptFunc(std::weak_ptr<const eng::ScriptHandler> handler, const std::string& data) {
    _dataHandler = eng::ScriptHandler();
    _sharedDataHandler = std::move(handler);
    _data = data;
}

void QZLabel::unregisterDataScriprFunc() {
    _dataHandler = eng::ScriptHandler();
    _sharedDataHandler.reset();
}

void QZLabel::onTouchEnded(eng::Touch* touch, eng::EventTouch*) {
    if (!touch) {
        return;
    }
    const eng::RefPtr<QZLabel> self(this);
    setTouchEndPos(touch->getLocation());
    if (eng::Node* parent = getParent()) {
        parent->checkChildInfo(2, this, touch);
    }
    if (!isTouchInside(touch)) {
        return;
    }
    const std::shared_ptr<const eng::ScriptHandler> shared = _sharedDataHandler.lock();
    const eng::ScriptHandler& handler = shared ? *shared : _dataHandler;
    if (handler) {
        QZMap::call(handler, {{"self", this}, {"data", _data}});
    }
}
