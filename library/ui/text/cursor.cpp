#include "ui/text/cursor.h"

#include "engine/actions/composite_actions.h"
#include "engine/actions/interval_actions.h"

Cursor* Cursor::create(const std::string& path) {
    auto cursor = eng::makeRef<Cursor>();
    return cursor->init(path) ? eng::autoreleased(cursor) : nullptr;
}

Cursor* Cursor::create(const std::string& path, const eng::Size& size) {
    auto cursor = eng::makeRef<Cursor>();
    return cursor->init(path, size) ? eng::autoreleased(cursor) : nullptr;
}

bool Cursor::init() {
    if (!QZUIComponent::init()) {
        return false;
    }
    setContentSize({});
    _lineMode = true;
    setBlinkInterval(_blinkInterval);
    return true;
}

bool Cursor::init(const std::string& path) {
    if (!QZImage::init(path)) {
        return false;
    }
    _lineMode = false;
    setBlinkInterval(_blinkInterval);
    return true;
}

bool Cursor::init(const std::string& path, const eng::Size& size) {
    if (!QZImage::init(path, size)) {
        return false;
    }
    _lineMode = false;
    setBlinkInterval(_blinkInterval);
    return true;
}

void Cursor::setBlinkInterval(float seconds) {
    stopActionByTag(kBlinkTag);
    eng::Action* blink = eng::RepeatForever::create(eng::Blink::create(seconds, 1));
    blink->setTag(kBlinkTag);
    runAction(blink);
}

void Cursor::draw(eng::Renderer& renderer, const eng::AffineTransform& transform, bool transformChanged) {
    QZImage::draw(renderer, transform, transformChanged);
    if (!_lineMode) {
        return;
    }
    _line.kind = eng::PrimitiveCommand::Kind::Lines;
    _line.points = {transform.apply(eng::Point{0, -_height / 2}),
                    transform.apply(eng::Point{0, _height / 2})};
    _line.color = _cursorColor;
    _line.size = _width;
    _line.globalZOrder = getGlobalZOrder();
    renderer.addCommand(&_line, {this});
}
