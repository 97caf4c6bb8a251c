#pragma once

#include "engine/core/export.h"
#include "engine/core/ref.h"

#include <GLES2/gl2.h>

#include <array>
#include <initializer_list>
#include <map>
#include <string>

namespace eng {

// Column-major, as GL takes it.
using Matrix4 = std::array<float, 16>;

// A linked vertex and fragment stage. Position, colour and texture coordinate are bound to attribute
// slots 0, 1 and 2. Main (GL) thread.
class ENG_EXPORT GLProgram : public Ref {
public:
    enum Attribute : GLuint { kPosition = 0, kColor = 1, kTexCoord = 2 };
    // The uniforms that the renderer sets on every program it binds.
    static constexpr const char* kProjectionUniform = "u_projection";
    static constexpr const char* kSamplerUniform = "u_texture";
    static constexpr const char* kAlphaThresholdUniform = "u_alphaThreshold";

    // Throws std::runtime_error with GL's log when a stage does not compile or the program does not link.
    static RefPtr<GLProgram> create(const std::string& vertex, const std::string& fragment);
    // Builds the stages into this object, in place of the GL program it had, as create() does; those
    // who hold the object draw with the new one. On a failure it is left without a program.
    void build(const std::string& vertex, const std::string& fragment);
    ~GLProgram() override;

    // Zero for an object made without create().
    GLuint getProgram() const { return _program; }
    void use() const;
    // The projection, and the sampler on texture unit 0.
    void setBuiltinUniforms(const Matrix4& projection) const;
    // -1 when the program declares no such uniform; GL then ignores what is set there.
    GLint getUniformLocation(const char* name) const;
    // Set on the program in use.
    void setUniform(const char* name, float value) const;
    void setUniform(const char* name, float x, float y) const;
    void setUniform(const char* name, float x, float y, float z) const;
    void setUniform(const char* name, float x, float y, float z, float w) const;

    // Forgets the GL name without deleting it, as after a loss of the context, where another object
    // may carry that name now.
    void abandon() { _program = 0; }

    // Stages compiled since the process started.
    static long countCompiledShaders();

private:
    GLuint _program = 0;
};

// The programs by name. The default ones exist from loadDefaultGLPrograms() on; the out-glow ones only
// once a script asks for them. Main (GL) thread.
class ENG_EXPORT GLProgramCache {
public:
    static GLProgramCache* getInstance();

    // Null for a name that it does not hold.
    GLProgram* getGLProgram(const std::string& name) const;
    void addGLProgram(GLProgram* program, const std::string& name);
    // Makes the default programs. Those it holds already are built again in place, so that nodes keep
    // them.
    void loadDefaultGLPrograms();
    // The same in a new context, after the old one was lost with its programs.
    void reloadDefaultGLPrograms();
    void loadOutGlowShader();
    void reloadOutGlowShader();
    // Forgets every program, as at a loss of the context.
    void purge() { _programs.clear(); }

private:
    void abandon(std::initializer_list<const char*> names);
    // Builds the program of that name, in place when it is there.
    void build(const char* name, const std::string& vertex, const std::string& fragment);

    std::map<std::string, RefPtr<GLProgram>, std::less<>> _programs;
};

} // namespace eng
