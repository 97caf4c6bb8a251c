/*
 * Hands out the one recorder, with init() run before it is first returned.
 */
#include "resources/texture_recorder.h"

TextureRecorder* TextureRecorder::sharedInstance() {
    static eng::Singleton<TextureRecorder> instance;
    if (!instance.existing()) {
        instance.get()->init();
    }
    return instance.get();
}
