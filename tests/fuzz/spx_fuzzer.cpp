// Reads hostile sprite-animation files and plays what loads: every action through a player node for a
// few frames, with jumps, hits, sizes and still pictures. A file that does not load gives nil; nothing
// crashes or hangs, and a node never shows a frame outside the file's frames.

#include "animation/spx/spx_frame_node.h"
#include "animation/spx/spx_manager.h"
#include "animation/spx/spx_sprite.h"
#include "engine-patches/error_log.h"
#include "engine/core/ref.h"
#include "engine/files/file_utils.h"
#include "engine/input/touch.h"
#include "require.h"
#include "tests/support/temporary_folder.h"

#include <fstream>

namespace {

const support::TemporaryFolder& folder() {
    static const support::TemporaryFolder made;
    return made;
}

void play(SPX_Sprite& node) {
    SPX_Data& data = *node.getData();
    const auto parent = eng::makeRef<eng::Node>();
    parent->addChild(&node);
    const auto touch = eng::makeRef<eng::Touch>();
    touch->setStartLocation({1, -1});
    for (const SPX_Action& action : data.actions) {
        node.SetAction(action.name, 1, 2, 1.0F, true);
        for (int step = 0; step < 12; ++step) {
            node.NextFrame();
            node.Render();
            if (const SPX_Frame* frame = node.getCurrentFrame()) {
                require(frame >= data.frames.data() && frame < data.frames.data() + data.frames.size(),
                        "the frame shown is one of the file's");
            }
            node.isTouchInside(touch.get());
            node.getFrameContentSize(false);
        }
        node.getMaxFrameHeight(false);
        node.gotoAndStop(0);
        node.gotoAndPlay(-1);
        node.PrevFrame();
        node.setTransform(2);
        node.Render();
        node.setTransform(7);
        if (SPX_FrameNode* still = node.getSpxFrameNode(action.name, 0)) {
            still->setShaderWhiteRate(0.5F);
        }
        node.getCustomPointByKey("hand", action.name);
    }
    node.SetAction("no such action", 0, -1, 1.0F, true);
    node.Render();
    node.removeFromParent();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size) {
    static const bool ready = [] {
        eng::FileUtils::getInstance()->setPackagePath(folder().path());
        // Every file that does not load is logged; the run need not say so.
        CloseLog(true);
        return true;
    }();
    static_cast<void>(ready);
    const std::string path = "input.sprite";
    std::ofstream(folder().path() + path, std::ios::binary)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    eng::FileUtils::getInstance()->removeAllFullPathCache();
    {
        const eng::RefPtr<SPX_Sprite> node(SPX_Manager::CreateSprite(path));
        if (node) {
            play(*node);
        }
    }
    eng::drainAutoreleasePool();
    // The next input is read again, not taken from the cache.
    SPX_Manager::DeleteAll();
    require(!SPX_Manager::findData(path), "a file that no node shows is deleted");
    return 0;
}
