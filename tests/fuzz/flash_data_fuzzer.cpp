// Reads hostile keyframe-animation files. What reads links into chains that always move forward: each
// keyframe's next starts the frame after it ends, and every indexed frame lies within the animation.

#include "animation/flash/flash_data.h"
#include "engine/core/ref.h"
#include "require.h"
#include "tests/support/temporary_folder.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    static const support::TemporaryFolder folder;
    const std::string path =
        folder.write("fuzz.ani", std::string(reinterpret_cast<const char*>(bytes), size));
    if (const eng::RefPtr<CFlashData> data = CFlashData::create(path, true)) {
        require(data->getMaxFrame() >= 0, "the last frame is never negative");
        for (const auto& [frame, elements] : data->getFrameIndex()) {
            require(frame <= data->getMaxFrame(), "indexed frames lie within the animation");
            for (const auto& head : elements) {
                require(head->frame == frame, "an element is indexed at its own frame");
                for (const FlashElementData* link = head.get(); link->getNext(); link = link->getNext()) {
                    require(link->type != FlashElementData::kAnimation, "nested animations are never linked");
                    require(link->getNext()->frame == link->endFrame + 1 &&
                                link->getNext()->frame > link->frame,
                            "a chain moves forward");
                }
            }
        }
    }
    eng::drainAutoreleasePool();
    return 0;
}
