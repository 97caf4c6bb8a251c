/*
 * Checks which GL programs the cache builds and when, whether program objects keep their identity
 * over a reload, and how a single program is compiled, linked and asked for its locations. The
 * cache is one shared instance, so the fixture purges it after each test. The first test is one
 * long sequence: each step starts from what the last one left in the cache, and GL names are read
 * before the call that replaces them.
 */
#include "engine/render/gl_program.h"

#include "engine/render/program_names.h"
#include "tests/support/gl_context.h"

#include <gmock/gmock.h>

namespace {

namespace names = eng::program_names;
using eng::GLProgramCache;

class Programs : public testing::Test {
protected:
    void SetUp() override { support::useGLContext(); }
    void TearDown() override { GLProgramCache::getInstance()->purge(); }
};

TEST_F(Programs, TheDefaultOnesComeAtStartAndAgainOnAReloadAndTheGlowOnlyWhenAsked) {
    GLProgramCache* cache = GLProgramCache::getInstance();
    cache->loadDefaultGLPrograms();
    for (const char* name :
         {names::kTextureColor, names::kTextureColorAt2, names::kGrayAt1, names::kWhiteAt2, names::kUColor,
          names::kShineAt1, names::kSpotLightAt2, names::kAlphaTestAt1, names::kUniformColor}) {
        ASSERT_NE(cache->getGLProgram(name), nullptr) << name;
    }
    for (const char* name : {names::kOutGlow, names::kOutGlowAt1, names::kOutGlowAt2}) {
        EXPECT_EQ(cache->getGLProgram(name), nullptr) << name;
    }
    const long compiled = eng::GLProgram::countCompiledShaders();
    cache->loadOutGlowShader();
    // Three glow programs of one vertex and one fragment shader each make 6. The counter belongs
    // to the class and not to the cache, so only the difference from the value before the load
    // says anything.
    EXPECT_EQ(eng::GLProgram::countCompiledShaders() - compiled, 6);
    ASSERT_NE(cache->getGLProgram(names::kOutGlowAt1), nullptr);

    // A reload builds the programs again in the objects that nodes hold, and leaves the old GL names
    // alone, which a new context may have given to other objects; the glow's are kept until their own
    // reload.
    const eng::RefPtr<eng::GLProgram> before = cache->getGLProgram(names::kWhite);
    const GLuint oldName = before->getProgram();
    const eng::RefPtr<eng::GLProgram> glow = cache->getGLProgram(names::kOutGlow);
    const GLuint oldGlow = glow->getProgram();
    cache->reloadDefaultGLPrograms();
    EXPECT_EQ(cache->getGLProgram(names::kWhite), before.get());
    // The old program still exists at this point, so GL cannot give its name out again and the two
    // names must differ.
    EXPECT_NE(before->getProgram(), oldName);
    EXPECT_TRUE(glIsProgram(before->getProgram()));
    EXPECT_TRUE(glIsProgram(oldName));
    EXPECT_EQ(glow->getProgram(), oldGlow);
    cache->reloadOutGlowShader();
    EXPECT_EQ(cache->getGLProgram(names::kOutGlow), glow.get());
    EXPECT_NE(glow->getProgram(), oldGlow);
    EXPECT_TRUE(glIsProgram(glow->getProgram()));
    EXPECT_TRUE(glIsProgram(oldGlow));
    // Loading again in the same context replaces the GL program, which is then deleted.
    const GLuint current = before->getProgram();
    cache->loadDefaultGLPrograms();
    EXPECT_EQ(cache->getGLProgram(names::kWhite), before.get());
    EXPECT_NE(before->getProgram(), current);
    // GL keeps a deleted program alive while it is the one in use, so this also needs the old
    // program to be out of use by now.
    EXPECT_FALSE(glIsProgram(current));
    EXPECT_EQ(cache->getGLProgram("no such program"), nullptr);
}

TEST_F(Programs, BindTheThreeAttributesAndReportWhatDoesNotBuild) {
    const auto program = eng::GLProgram::create(
        "attribute vec2 a_texCoord; attribute vec4 a_color; attribute vec4 a_position;"
        "void main() { gl_Position = a_position + a_color + vec4(a_texCoord, 0.0, 0.0); }",
        "void main() { gl_FragColor = vec4(1.0); }");
    // The source declares the attributes in the opposite order and uses all three, since a linker
    // may drop an unused one, whose location would then be -1. Locations 0, 1 and 2 therefore
    // point to a binding made before the link, not to the order of declaration.
    EXPECT_EQ(glGetAttribLocation(program->getProgram(), "a_position"), 0);
    EXPECT_EQ(glGetAttribLocation(program->getProgram(), "a_color"), 1);
    EXPECT_EQ(glGetAttribLocation(program->getProgram(), "a_texCoord"), 2);
    EXPECT_EQ(program->getUniformLocation("undeclared"), -1);
    EXPECT_THAT([] { eng::GLProgram::create("void main() { gl_Position = nothing; }", "void main() {}"); },
                testing::ThrowsMessage<std::runtime_error>(testing::HasSubstr("cannot compile a shader: ")));
    // A program made without create() has nothing to bind.
    const auto empty = eng::makeRef<eng::GLProgram>();
    EXPECT_EQ(empty->getUniformLocation(eng::GLProgram::kProjectionUniform), -1);
    // There is no GL program behind this object, so the call has to return without throwing;
    // getting past it is the whole check.
    empty->setBuiltinUniforms({});
}

} // namespace
