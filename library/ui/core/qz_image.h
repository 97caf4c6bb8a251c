#pragma once

#include "engine/scene/sprite.h"
#include "ui/core/qz_ui_component.h"

#include <cstdint>
#include <memory>
#include <string>

// A picture: one sprite, made from a file, that the image fits into a requested size (scaled, keeping
// the aspect ratio or not, or cropped). The image's own content size is the sprite's natural one,
// however the sprite is scaled, and its own scale stays 1: scale, colour, anchor, flips and grey drawing
// are the sprite's, which lies centred on the image's origin by default. An empty path is a shared,
// fully transparent 2 x 2 texture, so that an image can serve as an invisible touch area.
//
// It takes touches inside the sprite, enlarged by a ratio about its centre: at the start only along
// sides shorter than 60 points, at the end along both. At a touch end within 20 points times the
// content scale factor of its start, it calls, with {self}: the double-tap handler when the end
// follows the last such end within 200 ms, else the tap handler for a press of at most 1000 ms and the
// long-press handler for a longer one; then the data handler with {self, data}. Times are those of the
// director's frames. Main thread.
class QZImage : public QZUIComponent {
public:
    QZImage();
    ~QZImage() override;
    // Autoreleased; null when no sprite could be made. The transparent picture, the picture at its
    // natural size, or the picture fitted into the size.
    static QZImage* create();
    static QZImage* create(const std::string& path);
    static QZImage* create(const std::string& path, const eng::Size& size);
    // init("").
    bool init() override;
    // False when no sprite could be made.
    virtual bool init(const std::string& path);
    virtual bool init(const std::string& path, const eng::Size& size);

    virtual const std::string& getSource() const { return _source; }
    // A picture that cannot be loaded leaves the image as it was. A new picture keeps the scales of the
    // last only when both of them differ from 1.
    virtual void setSource(const std::string& path);
    virtual eng::Sprite* getSprite() const { return _sprite.get(); }
    // Another sprite takes the place of the current one; then the current one gets the image's anchor,
    // lies at (0, 0) and gives the image its natural size. Null changes nothing.
    virtual void setSprite(eng::Sprite* sprite);

    void setScale(float scale) override;
    float getScale() const override;
    float getScaleX() const override;
    float getScaleY() const override;
    void setColor(const eng::Color3B& color) override;
    eng::Color3B getColor() const override;
    void setFlipX(bool flipped);
    void setFlipY(bool flipped);
    void setFlip(bool flipX, bool flipY);
    void setDiscolored(bool discolored);
    bool getDiscolored() const;
    // Applied to the sprite; the image itself is placed by its lower left corner.
    void setAnchorPoint(const eng::Point& anchor) override;
    eng::Point getAnchorPoint() const override { return _anchorPoint; }

    // Fits the picture into the size when the sprite's natural size differs from it.
    void setImageSize(const eng::Size& size, bool scaleContent, bool maintainAspectRatio);
    eng::Size getImageSize() const { return _imageSize; }
    // Scaled to the image size, uniformly when keeping the aspect ratio, or cropped to it from the
    // picture's top left corner.
    void setScaleContent(bool scaleContent, bool maintainAspectRatio);
    bool getScaleContent() const { return _scaleContent; }
    // Fits again when scaling.
    void setMaintainAspectRatio(bool maintainAspectRatio);
    bool getMaintainAspectRatio() const { return _maintainAspectRatio; }

    void extendTouchBeginRect(float ratio) { _touchBeginRatio = ratio; }
    void extendTouchEndRect(float ratio) { _touchEndRatio = ratio; }
    // Whether the touch lies in the sprite's rectangle enlarged by the ratio about its centre, along
    // both axes when unconditional, else only along sides shorter than the limits. False without a
    // sprite or a parent. Records the touch from the rectangle's lower left corner, unenlarged.
    bool isTouchInsideWithRatio(eng::Touch* touch, float ratio, bool unconditional);
    using QZUIComponent::getTouchLocation;
    // The last touch tested, in the image's space, from the lower left corner of the sprite.
    eng::Point getTouchLocation() const { return _touchLocation; }

    // The base's registration, then touch on in any case.
    void registerScriptFunc(eng::ScriptHandler handler);
    // Each replaces the last handler of its kind, none included, and turns touch on.
    virtual void registerDoubleScriptFunc(eng::ScriptHandler handler);
    void unregisterDoubleScriptFunc() { _doubleHandler = eng::ScriptHandler(); }
    int getDoubleScriptHandler() const { return _doubleHandler.getId(); }
    void registerLongScriptFunc(eng::ScriptHandler handler);
    void unregisterLongScriptFunc() { _longHandler = eng::ScriptHandler(); }
    int getLongScriptFunc() const { return _longHandler.getId(); }
    // The data goes to the handler as "data". The image owns this handler.
    void registerDataScriptFunc(eng::ScriptHandler handler, const std::string& data);
    // The same with a handler that its owner keeps, and may release while the image lives on.
    void shareDataScriptFunc(std::weak_ptr<const eng::ScriptHandler> handler, const std::string& data);
    void unregisterDataScriprFunc();

    bool onTouchBegan(eng::Touch* touch, eng::EventTouch* event) override;
    void onTouchEnded(eng::Touch* touch, eng::EventTouch* event) override;
    // A cancelled touch changes nothing.
    void onTouchCancelled(eng::Touch* touch, eng::EventTouch* event) override;

private:
    // Of the source; null when none could be made.
    eng::Sprite* makeSprite() const;
    void fit();

    eng::Point _anchorPoint{0.5F, 0.5F};
    std::string _source;
    eng::RefPtr<eng::Sprite> _sprite;
    // Frame times in milliseconds, which wrap around.
    std::uint32_t _lastTapTime = 0;
    eng::ScriptHandler _doubleHandler;
    bool _doubleTapArmed = false;
    std::uint32_t _touchBeganTime = 0;
    eng::ScriptHandler _longHandler;
    eng::Size _imageSize;
    bool _scaleContent = true;
    bool _maintainAspectRatio = true;
    eng::Point _touchLocation;
    eng::ScriptHandler _dataHandler;
    std::weak_ptr<const eng::ScriptHandler> _sharedDataHandler;
    std::string _data;
    float _touchBeginRatio = 1;
    float _touchEndRatio = 1;
    eng::Size _ratioLimit{60, 60};
};
