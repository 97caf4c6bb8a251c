/*
 * Holds the GLSL sources of the default and glow programs, compiles and links them, and keeps the
 * results in a map by name. A fragment stage is assembled from a precision, common declarations,
 * the sampling functions of one append type and a body with main(). GLProgramCache::build()
 * rebuilds a GLProgram it already holds in place, so pointers handed out earlier draw with the new
 * GL name. After a loss of the context the reload methods abandon the old names first, because
 * GLProgram::build() would otherwise delete a name that may now belong to another object.
 */
#include "engine/render/gl_program.h"

#include "engine/render/program_names.h"

#include <atomic>
#include <stdexcept>
#include <utility>
#include <vector>

namespace eng {
namespace {

// Counts attempts, failed ones too: compile() adds to it before it checks the status.
std::atomic<long> compiledShaders = 0;

// The attribute names must match those bound in GLProgram::build(). The varyings may differ in
// precision from the fragment stage's, but not in name or type.
constexpr const char* kVertexNoMvp = R"(
attribute vec4 a_position;
attribute vec4 a_color;
attribute vec2 a_texCoord;
uniform mat4 u_projection;
varying lowp vec4 v_color;
varying mediump vec2 v_texCoord;
void main() {
    gl_Position = u_projection * a_position;
    v_color = a_color;
    v_texCoord = a_texCoord;
}
)";

// What every fragment stage declares, after its precision.
constexpr const char* kFragmentCommon = R"(
uniform sampler2D u_texture;
varying vec4 v_color;
varying vec2 v_texCoord;
)";

// colourAt() and alphaAt() are where a texture of the append type holds the colour and the alpha of
// the coordinate; texel() is the colour with that alpha.
std::string sampling(int appendType) {
    // The colour is squeezed into the left half: (0.5, 0.5) reads colour at (0.25, 0.5) and alpha
    // at (0.75, 0.5).
    if (appendType == 1) {
        return R"(
vec2 colourAt(vec2 p) { return vec2(p.x * 0.5, p.y); }
vec2 alphaAt(vec2 p) { return vec2(p.x * 0.5 + 0.5, p.y); }
vec4 texel() {
    return vec4(texture2D(u_texture, colourAt(v_texCoord)).rgb, texture2D(u_texture, alphaAt(v_texCoord)).r);
}
)";
    }
    // The same by rows: (0.5, 0.5) reads colour at (0.5, 0.25) and alpha at (0.5, 0.75).
    if (appendType == 2) {
        return R"(
vec2 colourAt(vec2 p) { return vec2(p.x, p.y * 0.5); }
vec2 alphaAt(vec2 p) { return vec2(p.x, p.y * 0.5 + 0.5); }
vec4 texel() {
    return vec4(texture2D(u_texture, colourAt(v_texCoord)).rgb, texture2D(u_texture, alphaAt(v_texCoord)).r);
}
)";
    }
    // Any other type has its alpha in the texel itself. The two coordinate functions are still
    // defined, since outGlow() calls them for each append type.
    return R"(
vec2 colourAt(vec2 p) { return p; }
vec2 alphaAt(vec2 p) { return p; }
vec4 texel() { return texture2D(u_texture, v_texCoord); }
)";
}

std::string fragment(const char* precision, int appendType, const std::string& body) {
    // The precision has to come first: GLSL ES gives floats in a fragment stage no default, and
    // the varyings and functions after it rely on one.
    return std::string("precision ") + precision + " float;\n" + kFragmentCommon + sampling(appendType) +
           body;
}

constexpr const char* kPlain = R"(
void main() { gl_FragColor = v_color * texel(); }
)";

// The weights add up to 1, so white stays white, while pure green becomes a grey of 0.587. The
// vertex colour is applied afterwards and can still tint the result.
constexpr const char* kGray = R"(
void main() {
    vec4 s = texel();
    gl_FragColor = v_color * vec4(vec3(dot(s.rgb, vec3(0.299, 0.587, 0.114))), s.a);
}
)";

// With a plain texture, c × T below the threshold is c × texel() as well.
constexpr const char* kWhite = R"(
uniform float a_white_rate;
void main() {
    vec4 s = texel();
    if (s.a > 0.2) {
        s.rgb = mix(s.rgb, vec3(1.0), a_white_rate);
    }
    gl_FragColor = v_color * s;
}
)";

// The threshold tests alpha after the vertex colour, so an opaque texel under a vertex alpha of
// 0.1 is left untinted. The rate is per channel: (1, 0, 0) replaces the red and keeps green and
// blue.
constexpr const char* kUColor = R"(
uniform vec3 u_color;
uniform vec3 u_rate;
void main() {
    vec4 o = v_color * texel();
    if (o.a > 0.2) {
        o.rgb = mix(o.rgb, u_color, u_rate);
    }
    gl_FragColor = o;
}
)";

// Like kUColor with one rate for all channels, but only nearly opaque results change: an opaque
// texel at vertex alpha 0.5 stays below 0.9 and gets no shine.
constexpr const char* kShine = R"(
uniform vec3 color;
uniform float rate;
void main() {
    vec4 o = v_color * texel();
    if (o.a > 0.9) {
        o.rgb = mix(o.rgb, color, rate);
    }
    gl_FragColor = o;
}
)";

// The factor falls from 0.25 at the centre to 0 at the middle of an edge (0.25 - 0.5 * 0.5) and is
// negative towards the corners. The alpha is 0 throughout, so under a premultiplied blend the
// light is added to what lies beneath.
constexpr const char* kSpotLight = R"(
uniform vec3 color;
uniform float rate;
void main() {
    float rx = abs(v_texCoord.x - 0.5);
    float ry = abs(v_texCoord.y - 0.5);
    gl_FragColor = vec4(color * (0.25 - rx * rx - ry * ry) * rate, 0.0);
}
)";

// The test uses the texel's own alpha, before the vertex colour, so fading a node does not change
// which pixels pass. An alpha equal to the threshold is discarded; with the uniform's initial 0
// that means fully transparent texels only.
constexpr const char* kAlphaTest = R"(
uniform float u_alphaThreshold;
void main() {
    vec4 s = texel();
    if (s.a <= u_alphaThreshold) {
        discard;
    }
    gl_FragColor = s * v_color;
}
)";

// The glow sums the alpha channel around the alpha coordinate, also for the append types whose other
// programs read alpha from the red channel. The radius of the append types is taken crosswise.
std::string outGlow(int appendType) {
    // A radius of (0.04, 0.01) gives a spacing of (0.01, 0.02) for type 1, (0.005, 0.04) for type
    // 2 and (0.04, 0.01) otherwise.
    const char* step = appendType == 1   ? "vec2(uOG_radius.y, uOG_radius.x * 0.5)"
                       : appendType == 2 ? "vec2(uOG_radius.y * 0.5, uOG_radius.x)"
                                         : "uOG_radius";
    // The sum takes 8 * 7 = 56 samples and can reach 56, beyond the range lowp guarantees, hence
    // mediump. Divided by 49, a fully opaque surrounding gives about 1.14 times the intensity.
    // Samples outside the texture count as 0 instead of repeating its edge. The loop bounds are
    // constants because GLSL ES 1.00 need not accept others.
    return fragment("mediump", appendType, std::string(R"(
uniform vec2 uOG_radius;
uniform float uOG_expand;
uniform vec3 uOG_color;
uniform float uOG_intensity;
float glowAt(vec2 p) {
    if (p.x < 0.0 || p.x > 1.0 || p.y < 0.0 || p.y > 1.0) {
        return 0.0;
    }
    return texture2D(u_texture, p).a;
}
void main() {
    vec2 base = alphaAt(v_texCoord);
    vec2 spacing = )") + step + R"(;
    float g = 0.0;
    for (int i = 0; i < 8; i++) {
        for (int j = 0; j < 7; j++) {
            g += glowAt(base + vec2(float(2 * i - 7) * spacing.x, float(2 * j - 7) * spacing.y));
        }
    }
    g = g / 49.0 * uOG_intensity;
    float a = texture2D(u_texture, base).a;
    vec3 s = texture2D(u_texture, colourAt(v_texCoord)).rgb;
    vec4 col = vec4(0.0);
    if (a > 0.0) {
        col = vec4(mix(uOG_color * g, s, a), a);
    } else if (g > 0.0) {
        col = vec4(uOG_color * g, g);
    }
    gl_FragColor = v_color * col;
}
)");
}

// The point size matters for points only and starts at 0 after linking, so it must be set before
// points are drawn.
constexpr const char* kVertexUniformColor = R"(
attribute vec4 a_position;
uniform mat4 u_projection;
uniform float u_pointSize;
void main() {
    gl_Position = u_projection * a_position;
    gl_PointSize = u_pointSize;
}
)";

// Does not pass through fragment(), so it states its own precision. It has no sampler; the one set
// by setBuiltinUniforms() then goes to location -1, which GL ignores.
constexpr const char* kUniformColor = R"(
precision lowp float;
uniform vec4 u_color;
void main() { gl_FragColor = u_color; }
)";

// The caller owns the returned shader and must delete it.
GLuint compile(GLenum stage, const std::string& source) {
    const GLuint shader = glCreateShader(stage);
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    ++compiledShaders;
    GLint compiled = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
    if (compiled != GL_TRUE) {
        // GL ends the log with a null, and c_str() below drops the unused rest; a log beyond 1023
        // characters is cut.
        std::string log(1024, '\0');
        glGetShaderInfoLog(shader, static_cast<GLsizei>(log.size()), nullptr, log.data());
        glDeleteShader(shader);
        throw std::runtime_error("cannot compile a shader: " + std::string(log.c_str()));
    }
    return shader;
}

} // namespace

RefPtr<GLProgram> GLProgram::create(const std::string& vertex, const std::string& fragment) {
    auto program = makeRef<GLProgram>();
    program->build(vertex, fragment);
    return program;
}

void GLProgram::build(const std::string& vertex, const std::string& fragment) {
    // The member is zero before anything can throw, so a failed build never leaves a deleted name
    // behind. A new program starts with its uniforms at zero, so values set on the old one must be
    // set again.
    if (_program) {
        glDeleteProgram(std::exchange(_program, 0));
    }
    const GLuint vertexShader = compile(GL_VERTEX_SHADER, vertex);
    GLuint fragmentShader = 0;
    try {
        fragmentShader = compile(GL_FRAGMENT_SHADER, fragment);
    } catch (...) {
        // Nothing else holds the vertex stage yet, so it would leak if the fragment stage failed.
        glDeleteShader(vertexShader);
        throw;
    }
    const GLuint program = glCreateProgram();
    glAttachShader(program, vertexShader);
    glAttachShader(program, fragmentShader);
    // Bindings take effect at the next link, so they must precede glLinkProgram(). A name the
    // stage does not declare, such as a_color in kVertexUniformColor, is no error.
    glBindAttribLocation(program, kPosition, "a_position");
    glBindAttribLocation(program, kColor, "a_color");
    glBindAttribLocation(program, kTexCoord, "a_texCoord");
    glLinkProgram(program);
    // The program keeps the stages for as long as it lives.
    glDeleteShader(vertexShader);
    glDeleteShader(fragmentShader);
    GLint linked = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &linked);
    if (linked != GL_TRUE) {
        std::string log(1024, '\0');
        glGetProgramInfoLog(program, static_cast<GLsizei>(log.size()), nullptr, log.data());
        glDeleteProgram(program);
        throw std::runtime_error("cannot link a program: " + std::string(log.c_str()));
    }
    _program = program;
}

GLProgram::~GLProgram() {
    if (_program) {
        glDeleteProgram(_program);
    }
}

void GLProgram::use() const {
    glUseProgram(_program);
}

// Locations are looked up in this program, but GL writes to the one in use, so use() must come
// first.
void GLProgram::setBuiltinUniforms(const Matrix4& projection) const {
    if (!_program) {
        return;
    }
    glUniformMatrix4fv(getUniformLocation(kProjectionUniform), 1, GL_FALSE, projection.data());
    glUniform1i(getUniformLocation(kSamplerUniform), 0);
}

// Asked of GL on each call, so no location outlives a rebuild.
GLint GLProgram::getUniformLocation(const char* name) const {
    return _program ? glGetUniformLocation(_program, name) : -1;
}

// In each overload the number of values must match the declared type, or GL sets nothing: u_color
// takes three in kUColor but four in kUniformColor.
void GLProgram::setUniform(const char* name, float value) const {
    glUniform1f(getUniformLocation(name), value);
}

void GLProgram::setUniform(const char* name, float x, float y) const {
    glUniform2f(getUniformLocation(name), x, y);
}

void GLProgram::setUniform(const char* name, float x, float y, float z) const {
    glUniform3f(getUniformLocation(name), x, y, z);
}

void GLProgram::setUniform(const char* name, float x, float y, float z, float w) const {
    glUniform4f(getUniformLocation(name), x, y, z, w);
}

long GLProgram::countCompiledShaders() {
    return compiledShaders.load();
}

GLProgramCache* GLProgramCache::getInstance() {
    static GLProgramCache instance;
    return &instance;
}

// The pointer is borrowed: it lasts while the cache or someone else holds a reference.
GLProgram* GLProgramCache::getGLProgram(const std::string& name) const {
    const auto found = _programs.find(name);
    return found == _programs.end() ? nullptr : found->second.get();
}

// Swaps the object under a name already present, unlike build(), so holders of the earlier object
// do not see the new program.
void GLProgramCache::addGLProgram(GLProgram* program, const std::string& name) {
    _programs[name] = program;
}

void GLProgramCache::loadDefaultGLPrograms() {
    namespace names = program_names;
    struct Entry {
        const char* name;
        std::string fragment;
    };
    // The last digit of a name is the append type given to fragment(), and no digit means 0. The
    // spot light passes 0 three times because its body reads no texture.
    const std::vector<Entry> entries = {
        {names::kTextureColor, fragment("lowp", 0, kPlain)},
        {names::kTextureColorAt1, fragment("lowp", 1, kPlain)},
        {names::kTextureColorAt2, fragment("lowp", 2, kPlain)},
        {names::kGray, fragment("lowp", 0, kGray)},
        {names::kGrayAt1, fragment("lowp", 1, kGray)},
        {names::kGrayAt2, fragment("lowp", 2, kGray)},
        {names::kWhite, fragment("mediump", 0, kWhite)},
        {names::kWhiteAt1, fragment("mediump", 1, kWhite)},
        {names::kWhiteAt2, fragment("mediump", 2, kWhite)},
        {names::kUColor, fragment("lowp", 0, kUColor)},
        {names::kUColorAt1, fragment("lowp", 1, kUColor)},
        {names::kUColorAt2, fragment("lowp", 2, kUColor)},
        {names::kShine, fragment("lowp", 0, kShine)},
        {names::kShineAt1, fragment("lowp", 1, kShine)},
        {names::kShineAt2, fragment("lowp", 2, kShine)},
        {names::kSpotLight, fragment("lowp", 0, kSpotLight)},
        {names::kSpotLightAt1, fragment("lowp", 0, kSpotLight)},
        {names::kSpotLightAt2, fragment("lowp", 0, kSpotLight)},
        {names::kAlphaTest, fragment("lowp", 0, kAlphaTest)},
        {names::kAlphaTestAt1, fragment("lowp", 1, kAlphaTest)},
        {names::kAlphaTestAt2, fragment("lowp", 2, kAlphaTest)},
    };
    // A failure throws out of the loop, leaving the later entries as they were.
    for (const Entry& entry : entries) {
        build(entry.name, kVertexNoMvp, entry.fragment);
    }
    build(names::kUniformColor, kVertexUniformColor, kUniformColor);
}

void GLProgramCache::build(const char* name, const std::string& vertex, const std::string& fragment) {
    if (GLProgram* program = getGLProgram(name)) {
        program->build(vertex, fragment);
    } else {
        // The right side is evaluated first, so a throw from create() adds no empty entry.
        _programs[name] = GLProgram::create(vertex, fragment);
    }
}

void GLProgramCache::abandon(std::initializer_list<const char*> names) {
    for (const char* name : names) {
        if (GLProgram* program = getGLProgram(name)) {
            program->abandon();
        }
    }
}

void GLProgramCache::reloadDefaultGLPrograms() {
    // The glow programs are left alone because loadDefaultGLPrograms() would not rebuild them;
    // they need reloadOutGlowShader() as well. A program added under a name outside the defaults
    // is abandoned too and stays empty until it is built again.
    for (auto& [name, program] : _programs) {
        if (name != program_names::kOutGlow && name != program_names::kOutGlowAt1 &&
            name != program_names::kOutGlowAt2) {
            program->abandon();
        }
    }
    loadDefaultGLPrograms();
}

void GLProgramCache::reloadOutGlowShader() {
    // Names not held are skipped here and created by the load that follows.
    abandon({program_names::kOutGlow, program_names::kOutGlowAt1, program_names::kOutGlowAt2});
    loadOutGlowShader();
}

void GLProgramCache::loadOutGlowShader() {
    build(program_names::kOutGlow, kVertexNoMvp, outGlow(0));
    build(program_names::kOutGlowAt1, kVertexNoMvp, outGlow(1));
    build(program_names::kOutGlowAt2, kVertexNoMvp, outGlow(2));
}

} // namespace eng
