/*
 * Builds a GL program from a fixed vertex shader and the given fragment source, and sets its
 * uniforms from a material. The constructor compiles, links and lists the active uniforms once, so
 * that Use can set them by location and property id without looking up names. If linking fails,
 * m_Id stays 0 and Use returns false, which tells the caller not to draw.
 */
#include "engine/gfx/GlProgram.h"

#include "engine/core/Log.h"
#include "engine/gfx/Material.h"
#include "engine/gfx/Texture.h"

#include <GLES3/gl3.h>

#include <array>

namespace Velmora {
namespace {

// The z of a position becomes w, so the GPU's division by w makes the perspective, while depth is
// a constant 0. The locations match GlProgram::Attribute.
constexpr std::string_view VERTEX_SOURCE = R"(#version 300 es
layout(location = 0) in vec3 position;
layout(location = 1) in vec2 vertexUv;
layout(location = 2) in vec4 vertexColor;
out vec2 uv;
out vec4 tint;
void main() {
    gl_Position = vec4(position.xy, 0.0, position.z);
    uv = vertexUv;
    tint = vertexColor;
})";

// GLSL wants #version before everything else, so this goes in front of the fragment source, which
// must not bring its own.
constexpr std::string_view FRAGMENT_PRELUDE = R"(#version 300 es
precision highp float;
uniform highp sampler2D _MainTex;
uniform vec2 _TexelSize;
in vec2 uv;
in vec4 tint;
out vec4 result;
)";

using TextBuffer = std::array<char, 1024>;

void Attach(GLuint program, GLenum stage, const std::string& source)
{
    const GLuint shader = glCreateShader(stage);
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint compiled = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
    // A failure is just reported here. The link then fails too, and the constructor acts on that.
    if (!compiled) {
        TextBuffer reason{};
        glGetShaderInfoLog(shader, reason.size(), nullptr, reason.data());
        Log::Error("A shader does not compile: {}", reason.data());
    }
    glAttachShader(program, shader);
    glDeleteShader(shader);
}

} // namespace

GlProgram::GlProgram(std::string_view fragmentSource)
{
    const GLuint program = glCreateProgram();
    Attach(program, GL_VERTEX_SHADER, std::string(VERTEX_SOURCE));
    Attach(program, GL_FRAGMENT_SHADER, std::string(FRAGMENT_PRELUDE).append(fragmentSource));
    glLinkProgram(program);

    GLint linked = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &linked);
    if (!linked) {
        Log::Error("A shader does not link");
        glDeleteProgram(program);
        return;
    }
    m_Id = program;
    FindUniforms();
}

void GlProgram::FindUniforms()
{
    GLint count = 0;
    glGetProgramiv(m_Id, GL_ACTIVE_UNIFORMS, &count);
    for (GLint index = 0; index < count; ++index) {
        TextBuffer buffer{};
        GLint length = 0;
        GLenum type = 0;
        glGetActiveUniform(m_Id, static_cast<GLuint>(index), buffer.size(), nullptr, &length, &type, buffer.data());
        const std::string_view name = buffer.data();
        const GLint location = glGetUniformLocation(m_Id, buffer.data());
        // _MainTex keeps its initial value of 0, the unit on which the caller binds the main
        // texture.
        if (name == "_TexelSize")
            m_TexelSizeLocation = location;
        else if (name != "_MainTex")
            m_Uniforms.push_back({Shader::PropertyToID(name), location, type});
    }
}

bool GlProgram::Use(const Material* material, Vec2 mainTextureSize) const
{
    if (m_Id == 0)
        return false;
    glUseProgram(m_Id);
    if (!material)
        return true;

    // A 256 by 128 texture gives (1/256, 1/128). If the shader does not use the uniform its
    // location is -1, which GL ignores.
    glUniform2f(m_TexelSizeLocation, 1 / mainTextureSize.x, 1 / mainTextureSize.y);
    GLint unit = 0;
    for (const Uniform& uniform : m_Uniforms) {
        const Vec4 value = material->GetVector(uniform.property);
        if (uniform.type == GL_FLOAT) {
            glUniform1f(uniform.location, value.x);
        } else if (uniform.type == GL_FLOAT_VEC4) {
            glUniform4f(uniform.location, value.x, value.y, value.z, value.w);
        } else if (uniform.type == GL_SAMPLER_2D) {
            const std::shared_ptr<Texture> texture = material->GetTexture(uniform.property);
            // Incremented before use, so the first sampler takes unit 1 and the second 2, leaving
            // 0 to the main texture.
            glUniform1i(uniform.location, ++unit);
            glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(unit));
            glBindTexture(GL_TEXTURE_2D, (texture ? texture : Texture::White())->Upload());
        }
    }
    // The caller binds the main texture next, without choosing a unit.
    glActiveTexture(GL_TEXTURE0);
    return true;
}

} // namespace Velmora
