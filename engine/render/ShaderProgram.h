#pragma once
#include <string>

namespace engine {

// One linked GL program. Sources are written once for both targets: the preamble makes them
// GLSL 330 core on desktops and GLSL ES 300 on phones.
class ShaderProgram {
public:
    ShaderProgram() = default;
    ~ShaderProgram() = default;  // call Release while the context is current
    ShaderProgram(const ShaderProgram&) = delete;
    ShaderProgram& operator=(const ShaderProgram&) = delete;

    static std::string Preamble(bool gles);

    // Logs the compiler's complaint and returns false on failure. `defines` go right after the
    // version line, for variants of one source.
    bool Build(const std::string& name, const std::string& vertex, const std::string& fragment, bool gles,
               const std::string& defines = "");
    void Use() const;
    int Uniform(const char* name) const;
    unsigned id() const { return program_; }
    // Deletes the program (while its context is still current).
    void Release();

private:
    unsigned program_ = 0;
};

}  // namespace engine
