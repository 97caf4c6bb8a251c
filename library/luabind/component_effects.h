#pragma once

#include "engine/script/module.h"

// The effect sprites of the component module: capture, polygon, render-texture, grey and glow sprites,
// the particle action and the finger trail, in the module's order, and their hand-written additions.
void addRenderTexture(eng::Module& module);
void addPolySprite(eng::Module& module);
void addRenderTextureSprite(eng::Module& module);
void addGraySprite(eng::Module& module);
void addGlowFilter(eng::Module& module);
void addParticleEmit(eng::Module& module);
void addTouchControl(eng::Module& module);

void addPolySpriteManual(eng::Module& module);
void addTouchControlManual(eng::Module& module);
