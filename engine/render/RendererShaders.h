#pragma once

// The renderer's GLSL sources, without their version line (ShaderProgram adds the one the
// context speaks).
namespace engine::shaders {

extern const char* const kMeshVS;
extern const char* const kMeshFS;
extern const char* const kBlobVS;
extern const char* const kBlobFS;
extern const char* const kParticleVS;
extern const char* const kParticleFS;
extern const char* const kWorldVS;
extern const char* const kWorldFS;
extern const char* const k2DVS;
extern const char* const k2DFS;
extern const char* const kPostVS;
extern const char* const kPostFS;

}  // namespace engine::shaders
