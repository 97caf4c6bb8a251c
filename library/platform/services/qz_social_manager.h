#pragma once

#include "engine/core/geometry.h"
#include "engine/core/ref.h"
#include "engine/script/script_handler.h"

namespace eng {
class Node;
}

// The code of a social platform, which Java takes as it is.
using SocialPlatform = int;

// Sharing a picture of part of the screen through the Java side, and the script's handler of a share
// that ended. Main (GL) thread, but for notifyShareEnded().
class QZSocialManager : public eng::Ref {
public:
    // The picture, under the writable path. Each share replaces it.
    static constexpr const char* kPictureName = "qz_share.png";

    // Made on first use; never destroyed.
    static QZSocialManager* getInstance();
    bool init() { return true; }

    // Draws the node, moved by minus `offset`, into a picture of `size` in whole pixels, writes it, and
    // only then asks Java to share it with the text. The node keeps its place. Nothing is shared for no
    // node, a side below one pixel or beyond the render texture's largest, or a picture that cannot be made
    // or written.
    void send(const char* text, eng::Node* node, SocialPlatform platform, const eng::Point& offset,
              const eng::Size& size);
    void deauthorize(SocialPlatform platform);

    void registerSharedCallBackScriptFunc(eng::ScriptHandler handler) { _handler = std::move(handler); }

    // A share ended. Any thread: the handler, if any, runs with no argument on the main thread, in the
    // order of the calls. It stays registered.
    static void notifyShareEnded();

private:
    eng::ScriptHandler _handler;
};
