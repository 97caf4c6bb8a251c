/*
 * Checks the Lua voice table with no voice engine installed. The binding first looks at the count
 * of arguments, where a wrong count is ignored, and then at their types, where a wrong type raises
 * an error.
 */
#include "platform/voice_manager.h"
#include "services/voice_engine.h"
#include "tests/support/lua_run.h"

#include <gtest/gtest.h>

namespace {

using support::runLua;

class VoiceTableTest : public testing::Test {
protected:
    // Without a voice engine each request is answered at once.
    void SetUp() override { services::installVoiceEngine(nullptr); }
};

// The comparison is by identity, so a copy of the table under the second name would fail. The
// count catches an added or lost entry.
TEST_F(VoiceTableTest, OneTableIsGlobalAndInTheEngines) {
    EXPECT_EQ(runLua("return VoiceManager == eng.VoiceManager"), "true");
    EXPECT_EQ(runLua("local n = 0 for _ in pairs(VoiceManager) do n = n + 1 end return n"), "8");
}

// The self of a colon call counts as an argument. startRecording(f) with a dot thus has one
// argument and does nothing, while startRecording(5, f) has two and calls f with result -2.
TEST_F(VoiceTableTest, AnotherCountOfArgumentsDoesNothing) {
    EXPECT_EQ(runLua("got = 0 local function f() got = got + 1 end "
                     "VoiceManager.startRecording(f) VoiceManager:startRecording() "
                     "VoiceManager:startRecording(f, f) VoiceManager:playRecord(f) "
                     "VoiceManager:cancelRecording(1) VoiceManager:setInitInfo('a', 'b') return got"),
              "0");
    // The first argument is not examined.
    EXPECT_EQ(runLua("got = nil VoiceManager.startRecording(5, function(t) got = t.result end) return got"),
              "-2");
}

// Each call has the right count, so only the type can stop it.
TEST_F(VoiceTableTest, AWrongTypeRaisesTheBindingError) {
    struct Case {
        const char* call;
        const char* binding;
    };
    for (const Case& tried : {Case{"VoiceManager:startRecording(1)", "lua_VoiceManager_startRecording"},
                              Case{"VoiceManager:playRecord(1, print)", "lua_VoiceManager_playRecord"},
                              Case{"VoiceManager:speechToText('id', 'f')", "lua_VoiceManager_speechToText"},
                              Case{"VoiceManager:setServerInfo({})", "lua_VoiceManager_setServerInfo"}}) {
        // The second run of the call happens only on a failure, to show what it returned.
        EXPECT_NE(runLua(tried.call).find(std::string("error in function '") + tried.binding + "'."),
                  std::string::npos)
            << tried.call << ": " << runLua(tried.call);
    }
}

} // namespace
