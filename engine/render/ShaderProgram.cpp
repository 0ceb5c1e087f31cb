/*
 * Turns a vertex and a fragment source into one linked GL program. Build puts the same preamble
 * and defines before both sources, compiles them, links them and stores the program id only once
 * linking has succeeded; Use and Uniform then work from that id. Build needs a current GL context.
 */
#include "engine/render/ShaderProgram.h"

#include "engine/render/GlApi.h"

#include <vector>

#include "engine/core/Log.h"

namespace engine {

namespace {

GLuint Compile(const std::string& name, GLenum type, const std::string& source) {
    GLuint s = glCreateShader(type);
    const char* text = source.c_str();
    glShaderSource(s, 1, &text, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        GLint len = 0;
        glGetShaderiv(s, GL_INFO_LOG_LENGTH, &len);
        // At least one zeroed byte, so the log is a valid empty string even when the driver
        // reports length 0.
        std::vector<char> log(static_cast<size_t>(len > 1 ? len : 1));
        glGetShaderInfoLog(s, len, nullptr, log.data());
        Log::Error("Shader " + name + (type == GL_VERTEX_SHADER ? " (vertex)" : " (fragment)") + ": " + log.data());
        glDeleteShader(s);
        return 0;
    }
    return s;
}

}  // namespace

std::string ShaderProgram::Preamble(bool gles) {
    if (gles) return "#version 300 es\nprecision highp float;\nprecision highp int;\n";
    return "#version 330 core\n";
}

bool ShaderProgram::Build(const std::string& name, const std::string& vertex, const std::string& fragment, bool gles,
                          const std::string& defines) {
    // The old program goes first, so a failed rebuild leaves program_ at 0.
    Release();
    const std::string pre = Preamble(gles) + defines;
    GLuint vs = Compile(name, GL_VERTEX_SHADER, pre + vertex);
    GLuint fs = Compile(name, GL_FRAGMENT_SHADER, pre + fragment);
    // Checked only after both stages have compiled, so one call logs the errors of both; the stage
    // that did compile is deleted here.
    if (!vs || !fs) {
        if (vs) glDeleteShader(vs);
        if (fs) glDeleteShader(fs);
        return false;
    }
    GLuint p = glCreateProgram();
    glAttachShader(p, vs);
    glAttachShader(p, fs);
    glLinkProgram(p);
    // Attached shaders are only marked for deletion; GL frees them together with the program.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(p, GL_LINK_STATUS, &ok);
    if (!ok) {
        GLint len = 0;
        glGetProgramiv(p, GL_INFO_LOG_LENGTH, &len);
        std::vector<char> log(static_cast<size_t>(len > 1 ? len : 1));
        glGetProgramInfoLog(p, len, nullptr, log.data());
        Log::Error("Shader " + name + " (link): " + log.data());
        glDeleteProgram(p);
        return false;
    }
    program_ = p;
    return true;
}

void ShaderProgram::Use() const { glUseProgram(program_); }

// GL ignores uniform writes to location -1, so callers may set a missing uniform.
int ShaderProgram::Uniform(const char* name) const { return program_ ? glGetUniformLocation(program_, name) : -1; }

void ShaderProgram::Release() {
    if (program_) glDeleteProgram(program_);
    program_ = 0;
}

}  // namespace engine
