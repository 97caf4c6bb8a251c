// Plays hostile keyframe-animation files: the input, but for its last bytes, is the file, which may nest
// itself or name itself as an image; those last bytes choose the first frame, the plays, the frame
// interval and a jump. Whatever loads plays for a few hundred frames through a root segment, with its
// nested depth and the number of its nested players within their bounds.

#include "animation/flash/flash_pool.h"
#include "animation/flash/flash_segment.h"
#include "engine/core/main_thread_queue.h"
#include "engine/core/ref.h"
#include "engine/files/file_utils.h"
#include "engine/render/gl_program.h"
#include "require.h"
#include "tests/support/gl_context.h"
#include "tests/support/temporary_folder.h"

#include <fuzzer/FuzzedDataProvider.h>

namespace {

constexpr int kFrames = 300;

// Nested players below the node, and how deep they go.
void count(const eng::Node& node, int depth, int& nested, int& deepest) {
    for (const auto& child : node.getChildren()) {
        if (dynamic_cast<const FlashSegment*>(child.get())) {
            ++nested;
            deepest = std::max(deepest, depth + 1);
        }
        count(*child, depth + 1, nested, deepest);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size) {
    static const support::TemporaryFolder folder;
    static const bool ready = [] {
        support::useGLContext();
        eng::GLProgramCache::getInstance()->loadDefaultGLPrograms();
        eng::FileUtils::getInstance()->setPackagePath(folder.path());
        return true;
    }();
    static_cast<void>(ready);

    FuzzedDataProvider input(data, size);
    const auto beginFrame = input.ConsumeIntegral<int>();
    const auto plays = input.ConsumeIntegralInRange<int>(0, 3);
    const auto interval = input.ConsumeIntegralInRange<int>(0, 40);
    const auto jump = input.ConsumeIntegral<int>();
    folder.write("fx/f.ani", input.ConsumeRemainingBytesAsString());

    {
        const eng::RefPtr<FlashSegment> segment(FlashSegment::create("fx/f.ani"));
        if (segment) {
            segment->setPlayTimes(plays);
            segment->setFrameInterval(interval);
            segment->play(beginFrame, 0);
            for (int frame = 0; frame < kFrames; ++frame) {
                segment->updateFlash(0.02F);
                // Images that the file names, itself among them, arrive as they would in a frame.
                eng::runMainThreadTasks();
                int nested = 0;
                int deepest = 0;
                count(*segment, 0, nested, deepest);
                require(deepest <= FlashSegment::kMostNestingDepth, "nesting stays within its depth");
                require(nested <= FlashSegment::kMostNestedSegments,
                        "a root plays a bounded number of nested files");
                if (frame == kFrames / 2) {
                    segment->updateFrame(jump);
                }
            }
        }
    }
    FlashPool::getInstance()->clearAll(true);
    eng::drainAutoreleasePool();
    return 0;
}
