#pragma once

#include "engine/render/render_texture.h"
#include "engine/scene/sprite.h"
#include "ui/core/qz_ui_component.h"

// A coloured glow around a sprite's silhouette: 36 copies of its texture, each shifted by the glow's
// width in another direction, drawn additively in the glow's colour into an offscreen texture shown
// behind the sprite. The glow is drawn again on each change of its settings, never per frame. An
// optional pulse scales it. Touch is off. Main thread.
class QZGlowFilter : public QZUIComponent {
public:
    static QZGlowFilter* create(eng::Sprite* sprite, int width, const eng::Color3B& color,
                                unsigned char opacity);
    ~QZGlowFilter() override;
    bool initWithSprite(eng::Sprite* sprite, int width, const eng::Color3B& color, unsigned char opacity);

    virtual eng::Sprite* getFilterSprite() const { return _filterSprite.get(); }
    // Only the first sprite that is not null is taken.
    virtual void setFilterSprite(eng::Sprite* sprite);
    virtual float getShadowWidth() const { return _shadowWidth; }
    virtual void setShadowWidth(float width);
    virtual eng::Color3B getShadowColor() const { return _shadowColor; }
    virtual void setShadowColor(const eng::Color3B& color);
    virtual unsigned char getShadowOpacity() const { return _shadowOpacity; }
    virtual void setShadowOpacity(unsigned char opacity);

    // Draws the glow again. A negative width draws nothing and keeps the glow there is; a glow texture
    // with a side of zero or beyond the render texture's largest draws nothing and leaves no glow.
    void updateGlowEffect();
    // A thin glow that pulses, growing by 0.005 every 0.05 s up to 1.07, then starting again.
    void loadAnimation();
    void unloadAnimation();
    void filterAnimation(float elapsed);

    // The sprite that shows the glow texture, or null; and how often the glow has been drawn.
    eng::Sprite* getGlowSprite() const { return _glowSprite.get(); }
    long getRenderCount() const { return _renders; }

private:
    void removeGlow();

    eng::RefPtr<eng::Sprite> _filterSprite;
    float _shadowWidth = 0;
    eng::Color3B _shadowColor{0, 0, 0};
    unsigned char _shadowOpacity = 0;
    eng::RefPtr<eng::RenderTexture> _target;
    eng::RefPtr<eng::Sprite> _glowSprite;
    float _pulseScale = 1;
    bool _ready = false;
    long _renders = 0;
};
