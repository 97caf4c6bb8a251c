/*
 * Shares a picture in a fixed order: check the size, draw the node into a texture, write the
 * pixels to a file, then call Java. Each failure ends the work before Java is called. The end of a
 * share comes back through the native function and is queued, so that the handler runs on the main
 * thread.
 */
#include "platform/services/qz_social_manager.h"

#include "engine-patches/error_log.h"
#include "engine/core/main_thread_queue.h"
#include "engine/files/file_utils.h"
#include "engine/images/png_writer.h"
#include "engine/jni/java_call.h"
#include "engine/render/render_texture.h"
#include "engine/scene/node.h"

namespace {

constexpr const char* kSocial = "com/mirovale/jni/social/SocialManager";

constinit eng::Singleton<QZSocialManager> instance;

} // namespace

QZSocialManager* QZSocialManager::getInstance() {
    return instance.get();
}

void QZSocialManager::send(const char* text, eng::Node* node, SocialPlatform platform,
                           const eng::Point& offset, const eng::Size& size) {
    const int wide = eng::RenderTexture::pixelsOf(size.width);
    const int high = eng::RenderTexture::pixelsOf(size.height);
    // A side that cannot be used comes back from pixelsOf as 0, so this test covers sizes as well
    // as a missing node.
    if (!node || wide == 0 || high == 0) {
        return;
    }
    // Keeps the node alive until its position is restored, whatever the drawing does.
    const eng::RefPtr<eng::Node> kept(node);
    const eng::RefPtr<eng::RenderTexture> target = eng::RenderTexture::create(wide, high);
    if (!target) {
        LogE("share: no %dx%d picture can be made", wide, high);
        return;
    }
    const eng::Point place = node->getPosition();
    // With the node at (100, 50) and an offset of (30, 20), it is drawn at (70, 30). The old
    // position goes back right after the drawing, before the file work with its early return.
    node->setPosition({place.x - offset.x, place.y - offset.y});
    target->begin();
    target->visit(node);
    target->end();
    node->setPosition(place);

    // Java sends what the file holds when it is called: the picture of this share, not of the last.
    const std::string folder = eng::FileUtils::getInstance()->getWritablePath();
    if (folder.empty() || !eng::writePng(folder + kPictureName, wide, high, target->readPixels())) {
        LogE("share: the picture cannot be written to \"%s%s\"", folder.c_str(), kPictureName);
        return;
    }
    // Java gets the file's name without the folder, so it has to look under the same writable
    // path.
    eng::jni::callStatic({kSocial, "send"}, text, kPictureName, platform);
}

void QZSocialManager::deauthorize(SocialPlatform platform) {
    eng::jni::callStatic({kSocial, "deauthorize"}, platform);
}

void QZSocialManager::notifyShareEnded() {
    eng::runOnMainThread([] {
        const eng::RefPtr<QZSocialManager> social(getInstance());
        social->_handler.call();
    });
}

extern "C" JNIEXPORT void Java_com_mirovale_jni_social_SocialManager_nativeSocialResultCallback(JNIEnv*,
                                                                                                jclass) {
    QZSocialManager::notifyShareEnded();
}
