// Sharing draws for real: the picture that Java is asked to share is written before it is asked, from
// what the node shows now.
#include "platform/services/qz_social_manager.h"

#include "engine/files/file_io.h"
#include "engine/images/image.h"
#include "engine/scene/color_node.h"
#include "platform/helper_jni.h"
#include "tests/host/engine/scene/scene_drawing.h"
#include "tests/library/platform/services/service_natives.h"
#include "tests/support/gl_context.h"
#include "tests/support/lua_run.h"
#include "tests/support/temporary_folder.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <filesystem>
#include <string>

namespace {

using Pixel = std::array<int, 4>;
using support::takeCalls;

// The JVM has to run before setFolder, which calls into Java. The last step of SetUp throws away
// the calls recorded for earlier tests, so that each takeCalls in a test shows that test's
// requests alone.
class Sharing : public support::SceneDrawing {
protected:
    void SetUp() override {
        if (!support::kJavaRuns) {
            GTEST_SKIP() << "no JVM under this sanitizer";
        }
        ASSERT_NE(support::startJavaWithServices(), nullptr);
        SceneDrawing::SetUp();
        setFolder(_folder.path());
        takeCalls(support::kSocial);
    }

    // The writable folder, as the Java side tells both sides of it.
    static void setFolder(const std::string& folder) {
        HelperJni::setExternalAssetPath(folder);
        // A failed ASSERT returns from this helper and not from its caller; the test goes on,
        // marked as failed.
        ASSERT_TRUE(eng::jni::callStatic({"com/mirovale/utils/UtilsHelper", "configure"}, "", "", folder));
    }

    std::string picturePath() const { return _folder.path() + QZSocialManager::kPictureName; }

    // The bytes of the picture as Java read them when it was asked to share.
    static std::string pictureJavaShared() {
        JNIEnv* env = eng::jni::getEnv();
        const auto social = eng::jni::loadClass(env, support::kSocial);
        const eng::jni::LocalRef<jbyteArray> bytes(static_cast<jbyteArray>(env->CallStaticObjectMethod(
            social.get(), env->GetStaticMethodID(social.get(), "getSharedPicture", "()[B"))));
        // This text differs from the "?" that the tests use for an unreadable file, so two
        // failures cannot compare as equal pictures.
        if (eng::jni::clearException(env, true) || !bytes) {
            return "(no picture)";
        }
        // The string is sized first and filled afterwards, so zero bytes inside the picture are
        // kept.
        std::string read(static_cast<std::size_t>(env->GetArrayLength(bytes.get())), '\0');
        env->GetByteArrayRegion(bytes.get(), 0, static_cast<jsize>(read.size()),
                                reinterpret_cast<jbyte*>(read.data()));
        return read;
    }

    // A pixel of the written picture, x from the left and y from the bottom, as drawn.
    static Pixel pixelOf(const eng::Image& image, int x, int y) {
        // The rows are stored from the top, so y is turned over. In a 640 x 480 picture the pixel
        // (201, 151) lies in row 480 - 1 - 151 = 328 and starts at byte (328 * 640 + 201) * 4 =
        // 840484.
        const std::size_t at =
            (static_cast<std::size_t>(image.getHeight() - 1 - y) * image.getWidth() + x) * 4;
        const auto& data = image.getData();
        return {data[at], data[at + 1], data[at + 2], data[at + 3]};
    }

    // The position is the lower left corner of the square, which reaches 40 to the right and 30 up
    // from it.
    static eng::RefPtr<eng::ColorNode> square(eng::Color3B colour, eng::Point at) {
        eng::RefPtr<eng::ColorNode> node(eng::ColorNode::create());
        node->setColor(colour);
        node->setContentSize({40, 30});
        node->setPosition(at);
        return node;
    }

    support::TemporaryFolder _folder;
};

TEST_F(Sharing, ThePictureOfTheNodeMovedByTheOffsetIsWrittenBeforeJavaIsAsked) {
    const auto parent = eng::makeRef<eng::Node>();
    const auto node = square({255, 0, 0}, {300, 200});
    parent->addChild(node.get());
    QZSocialManager* social = QZSocialManager::getInstance();
    const std::string text = "look \xF0\x9F\x98\x80";
    // The offset is subtracted from the node's position: (300, 200) less (100, 50) puts the corner
    // at (200, 150). The fractions of the size are cut off, which gives 640 x 480.
    social->send(text.c_str(), node.get(), 2, {100, 50}, {640.9F, 480.2F});
    EXPECT_EQ(takeCalls(support::kSocial), "send(" + text + ", qz_share.png, 2)");
    // Drawing at the offset must not show in the scene: afterwards the node has its old place and
    // its old parent.
    EXPECT_EQ(node->getPosition(), (eng::Point{300, 200}));
    EXPECT_EQ(node->getParent(), parent.get());

    const auto image = eng::makeRef<eng::Image>();
    ASSERT_TRUE(image->initWithImageFile(picturePath()));
    EXPECT_EQ(image->getWidth(), 640);
    EXPECT_EQ(image->getHeight(), 480);
    // The square from (200, 150) to (240, 180), and nothing around it.
    EXPECT_EQ(pixelOf(*image, 201, 151), (Pixel{255, 0, 0, 255}));
    EXPECT_EQ(pixelOf(*image, 238, 178), (Pixel{255, 0, 0, 255}));
    // Two pixels left of the edge at x = 200; the next check is as close above the top edge at y =
    // 180. Both are fully transparent.
    EXPECT_EQ(pixelOf(*image, 198, 151), (Pixel{0, 0, 0, 0}));
    EXPECT_EQ(pixelOf(*image, 201, 182), (Pixel{0, 0, 0, 0}));
    // Java read its bytes while it was being asked, so equality means that the file was complete
    // by then.
    EXPECT_EQ(pictureJavaShared(), eng::readFile(picturePath()).value_or("?"));

    // The next share sends its own picture, not the one before.
    node->setColor({0, 255, 0});
    // The corner now falls on (300 - 290, 200 - 190) = (10, 10), and the 20 x 20 picture cuts off
    // the rest of the square. So (5, 5) is empty and (15, 15) is green.
    social->send("again", node.get(), 2, {290, 190}, {20, 20});
    EXPECT_EQ(takeCalls(support::kSocial), "send(again, qz_share.png, 2)");
    ASSERT_TRUE(image->initWithImageFile(picturePath()));
    EXPECT_EQ(image->getWidth(), 20);
    EXPECT_EQ(pixelOf(*image, 5, 5), (Pixel{0, 0, 0, 0}));
    EXPECT_EQ(pixelOf(*image, 15, 15), (Pixel{0, 255, 0, 255}));
    EXPECT_EQ(pictureJavaShared(), eng::readFile(picturePath()).value_or("?"));
}

TEST_F(Sharing, NothingIsSharedWithoutAPictureOfThisShare) {
    const auto node = square({255, 0, 0}, {0, 0});
    QZSocialManager* social = QZSocialManager::getInstance();
    const float nan = std::nanf("");
    // 0.9 is cut to 0, and 4097 is one above the largest side. NaN fails every ordered comparison,
    // and 1e30 does not fit an int, where the conversion would be undefined; both have to be
    // refused before they are converted.
    for (const eng::Size size : {eng::Size{0.9F, 10}, eng::Size{10, 0}, eng::Size{-5, -5}, eng::Size{nan, 4},
                                 eng::Size{4097, 1}, eng::Size{1, 1e30F}}) {
        social->send("x", node.get(), 1, {}, size);
        EXPECT_EQ(takeCalls(support::kSocial), "") << size.width << " x " << size.height;
    }
    social->send("x", nullptr, 1, {}, {10, 10});
    EXPECT_EQ(takeCalls(support::kSocial), "");
    // The refused shares must not write a file either; this has to be checked before the allowed
    // share below creates one.
    EXPECT_FALSE(std::filesystem::exists(picturePath()));

    // The largest side is allowed. A picture that cannot be written would leave Java the last one.
    social->send("x", node.get(), 1, {}, {4096.5F, 1});
    EXPECT_EQ(takeCalls(support::kSocial), "send(x, qz_share.png, 1)");
    // The file of the share before has to go first, as a folder cannot be created where a file
    // stands. With a folder at that path, the picture cannot be opened for writing.
    std::filesystem::remove(picturePath());
    std::filesystem::create_directory(picturePath());
    testing::internal::CaptureStderr();
    social->send("x", node.get(), 1, {}, {4, 4});
    setFolder("");
    social->send("x", node.get(), 1, {}, {4, 4});
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_EQ(takeCalls(support::kSocial), "");
    EXPECT_NE(log.find("the picture cannot be written"), std::string::npos) << log;
}

// With no GL context no render texture can be made: nothing is drawn, written or shared.
TEST(SharingWithoutDrawing, NothingIsSharedWhenThePictureCannotBeMade) {
    if (!support::kJavaRuns) {
        GTEST_SKIP() << "no JVM under this sanitizer";
    }
    // A plain TEST does not set up the drawing of the fixture, but another test in the same
    // process may have done so.
    if (support::hasGLContext()) {
        GTEST_SKIP() << "this process has a GL context already";
    }
    ASSERT_NE(support::startJavaWithServices(), nullptr);
    const support::TemporaryFolder folder;
    HelperJni::setExternalAssetPath(folder.path());
    takeCalls(support::kSocial);
    const auto node = eng::makeRef<eng::Node>();
    testing::internal::CaptureStderr();
    QZSocialManager::getInstance()->send("x", node.get(), 1, {}, {8, 8});
    const std::string log = testing::internal::GetCapturedStderr();
    // takeCalls gives "?" when Java cannot be asked, so an empty text means that Java answered and
    // had recorded no call.
    EXPECT_EQ(takeCalls(support::kSocial), "");
    EXPECT_FALSE(std::filesystem::exists(folder.path() + QZSocialManager::kPictureName));
    EXPECT_NE(log.find("no 8x8 picture can be made"), std::string::npos) << log;
}

TEST_F(Sharing, ScriptsShareANodeAndHearThatTheShareEnded) {
    // A failed assert in the script would change the result from "nil", so this also checks that
    // the node is back at x = 9.
    EXPECT_EQ(
        support::runLua("local social = QZSocialManager:getInstance() "
                        "social:registerSharedCallBackScriptFunc(function() shared = (shared or 0) + 1 end) "
                        "local node = eng.Node:create() node:setPosition({x = 9, y = 9}) "
                        "social:send('hi', node, 4, {x = 5, y = 5}, {width = 8, height = 6}) "
                        "assert(node:getPosition().x == 9)"),
        "nil");
    EXPECT_EQ(takeCalls(support::kSocial), "send(hi, qz_share.png, 4)");
    // The answer comes from a thread of Java's. Waiting first makes sure that it is queued before
    // the main thread runs its tasks; the other way round it could be missed.
    ASSERT_TRUE(eng::jni::callStatic({support::kSocial, "awaitAnswers"}));
    eng::runMainThreadTasks();
    EXPECT_EQ(support::runLua("return shared"), "1");
}

} // namespace
