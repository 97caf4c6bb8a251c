#include "luabind/component_effects.h"

#include "engine/script/lua_engine.h"
#include "ui/core/qz_glow_filter.h"
#include "ui/core/qz_gray_sprite.h"
#include "ui/core/qz_particle_emit.h"
#include "ui/core/qz_poly_sprite.h"
#include "ui/core/qz_render_texture.h"
#include "ui/core/qz_render_texture_sprite.h"
#include "ui/core/qz_touch_control.h"

#include <string>

namespace {

// The new image's one reference goes to the scripts, whose `release` gives it back.
eng::Image* forScripts(eng::Image* image) {
    if (image) {
        eng::LuaEngine::existing()->getObjects().retainForScript(image);
        image->release();
    }
    return image;
}

} // namespace

void addRenderTexture(eng::Module& module) {
    module.type<QZRenderTexture, eng::Node>("QZRenderTexture")
        .method("node2Texture", eng::withParameters<eng::Node*>(&QZRenderTexture::node2Texture))
        .orMethod(eng::withParameters<eng::Node*, const eng::Rect&>(&QZRenderTexture::node2Texture))
        .method("calMaxRect", &QZRenderTexture::calMaxRect)
        .method("init", &QZRenderTexture::init)
        .method("setNode", &QZRenderTexture::setNode)
        .method("call", &QZRenderTexture::call)
        .method("getNodeMixRect", &QZRenderTexture::getNodeMixRect)
        .method("getNode", &QZRenderTexture::getNode)
        .method("setNodeMixRect", &QZRenderTexture::setNodeMixRect)
        .method("node2Image", [](QZRenderTexture& capture,
                                 eng::Node* node) { return forScripts(capture.node2Image(node)); })
        .orMethod([](QZRenderTexture& capture, eng::Node* node, const eng::Rect& rect) {
            return forScripts(capture.node2Image(node, rect));
        })
        .constructor()
        .function("create", &QZRenderTexture::create);
}

void addPolySprite(eng::Module& module) {
    module.type<QZPolySprite, eng::Sprite>("QZPolySprite");
}

void addRenderTextureSprite(eng::Module& module) {
    module.type<QZRenderTextureSprite, eng::Sprite>("QZRenderTextureSprite")
        .method("init", &QZRenderTextureSprite::init)
        .method("setScaleY", &QZRenderTextureSprite::setScaleY)
        .method("setScale", &QZRenderTextureSprite::setScale)
        .constructor()
        .function("create", &QZRenderTextureSprite::create);
}

void addGraySprite(eng::Module& module) {
    module.type<QZGraySprite, eng::Sprite>("QZGraySprite")
        .method("setOriTexture", &QZGraySprite::setOriTexture)
        .method("initWithTexture",
                eng::withParameters<eng::Texture2D*, const eng::Rect&>(&QZGraySprite::initWithTexture))
        .orMethod(eng::withParameters<eng::Texture2D*>(&QZGraySprite::initWithTexture))
        .method("setProcess", &QZGraySprite::setProcess)
        .method("getOriTexture", &QZGraySprite::getOriTexture)
        .method("getFullTexture", &QZGraySprite::getFullTexture)
        .method("initDirection", &QZGraySprite::initDirection)
        .method("setFullTexture", &QZGraySprite::setFullTexture)
        .constructor()
        .function("create", [](const std::string& file, int direction) {
            return QZGraySprite::create(file.c_str(), direction);
        });
}

void addGlowFilter(eng::Module& module) {
    module.type<QZGlowFilter, QZUIComponent>("QZGlowFilter")
        .method("getShadowWidth", &QZGlowFilter::getShadowWidth)
        .method("updateGlowEffect", &QZGlowFilter::updateGlowEffect)
        .method("setShadowColor", &QZGlowFilter::setShadowColor)
        .method("setShadowWidth", &QZGlowFilter::setShadowWidth)
        .method("setShadowOpacity", &QZGlowFilter::setShadowOpacity)
        .method("getShadowColor", &QZGlowFilter::getShadowColor)
        .method("loadAnimation", &QZGlowFilter::loadAnimation)
        .method("unloadAnimation", &QZGlowFilter::unloadAnimation)
        .method("getFilterSprite", &QZGlowFilter::getFilterSprite)
        .method("initWithSprite", &QZGlowFilter::initWithSprite)
        .takesNil(eng::forArgument(1))
        .method("getShadowOpacity", &QZGlowFilter::getShadowOpacity)
        .method("setFilterSprite", &QZGlowFilter::setFilterSprite)
        .method("filterAnimation", &QZGlowFilter::filterAnimation)
        .constructor()
        .function("create", &QZGlowFilter::create)
        .takesNil(eng::forArgument(1));
}

void addParticleEmit(eng::Module& module) {
    module.type<QZParticleEmit, eng::ActionInterval>("QZParticleEmit")
        .function("create", &QZParticleEmit::create);
}

void addTouchControl(eng::Module& module) {
    module.type<QZTouchControl, QZUIComponent>("QZTouchControl")
        .function("create", [](const std::string& file) { return QZTouchControl::create(file.c_str()); });
}

void addPolySpriteManual(eng::Module& module) {
    module.extend<QZPolySprite>().function(
        "create", [](const std::string& file, eng::Point a, eng::Point b, eng::Point c, eng::Point d) {
            return QZPolySprite::create(file.c_str(), a, b, c, d);
        });
}

void addTouchControlManual(eng::Module& module) {
    module.extend<QZTouchControl>()
        .method("registerTouchMovedHandler", &QZTouchControl::registerTouchMovedHandler)
        .method("registerTouchEndedHandler", &QZTouchControl::registerTouchEndedHandler)
        .method("registerTouchBeganHandler", &QZTouchControl::registerTouchBeganHandler)
        .method("unregisterTouchBeganHandler", &QZTouchControl::unregisterTouchBeganHandler)
        .method("unregisterTouchMovedHandler", &QZTouchControl::unregisterTouchMovedHandler)
        .method("unregisterTouchEndedHandler", &QZTouchControl::unregisterTouchEndedHandler);
}
