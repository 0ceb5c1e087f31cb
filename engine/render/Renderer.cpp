#include "engine/render/Renderer.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/platform/Window.h"
#include "engine/render/BackgroundWarmUp.h"
#include "engine/render/BlobShadow.h"
#include "engine/render/Camera.h"
#include "engine/render/Draw2D.h"
#include "engine/render/Font.h"
#include "engine/render/GlApi.h"
#include "engine/render/GpuLayouts.h"
#include "engine/render/InstanceBatcher.h"
#include "engine/render/Light.h"
#include "engine/render/LineBolt.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleEffect.h"
#include "engine/render/PipelineWarmer.h"
#include "engine/render/PostEffect.h"
#include "engine/render/RenderRegistry.h"
#include "engine/render/ShaderProgram.h"
#include "engine/render/TextureStore.h"
#include "engine/render/WorldText.h"

namespace engine {

namespace {

// ---- shaders ---------------------------------------------------------------------------------

// Two variants: flat shading takes each triangle's plane from the screen-space derivatives of
// its world position, so it needs no normal; SMOOTH interpolates the mesh's normals. Fewer
// values handed from vertex to fragment keep software rasterisers' triangle setup cheap.
const char* kMeshVS = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aModel0;
layout(location = 3) in vec4 aModel1;
layout(location = 4) in vec4 aModel2;
layout(location = 5) in vec4 aModel3;
layout(location = 6) in vec4 aColor;
uniform mat4 uViewProj;
#ifdef SMOOTH
out vec3 vNormal;
#else
out vec3 vWorld;
#endif
flat out vec4 vColor;
void main() {
    mat4 model = mat4(aModel0, aModel1, aModel2, aModel3);
    vec4 world = model * vec4(aPosition, 1.0);
#ifdef SMOOTH
    vNormal = mat3(model) * aNormal;
#else
    vWorld = world.xyz;
#endif
    vColor = aColor;
    gl_Position = uViewProj * world;
}
)";

const char* kMeshFS = R"(
#ifdef SMOOTH
in vec3 vNormal;
#else
in vec3 vWorld;
#endif
flat in vec4 vColor;
uniform vec3 uToLight;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform vec3 uEmissive;
uniform vec3 uCameraPos;
layout(location = 0) out vec4 fragColor;
void main() {
#ifdef SMOOTH
    vec3 n = normalize(vNormal);
#else
    // The triangle's own plane, turned toward the eye since only front faces get here.
    vec3 n = normalize(cross(dFdx(vWorld), dFdy(vWorld)));
    if (dot(n, uCameraPos - vWorld) < 0.0) n = -n;
#endif
    float diffuse = max(dot(n, uToLight), 0.0);
    // Sky light from above, a little less from the sides, least from below.
    vec3 ambient = uAmbient * (0.8 + 0.2 * n.y);
    vec3 c = vColor.rgb * (ambient + uLightColor * diffuse) + uEmissive;
    fragColor = vec4(c, vColor.a);
}
)";

const char* kBlobVS = R"(
layout(location = 0) in vec4 aBlob;
layout(location = 1) in float aOpacity;
uniform mat4 uViewProj;
out vec2 vCorner;
out float vOpacity;
void main() {
    vec2 c = vec2(float(gl_VertexID & 1) * 2.0 - 1.0, float(gl_VertexID >> 1) * 2.0 - 1.0);
    vCorner = c;
    vOpacity = aOpacity;
    gl_Position = uViewProj * vec4(aBlob.xyz + vec3(c.x, 0.0, c.y) * aBlob.w, 1.0);
}
)";

const char* kBlobFS = R"(
in vec2 vCorner;
in float vOpacity;
uniform vec3 uShadowColor;
layout(location = 0) out vec4 fragColor;
void main() {
    float d = length(vCorner);
    float a = vOpacity * (1.0 - smoothstep(0.3, 1.0, d));
    fragColor = vec4(uShadowColor, a);
}
)";

const char* kParticleVS = R"(
layout(location = 0) in vec4 aCenter;
layout(location = 1) in vec4 aColor;
layout(location = 2) in vec4 aStretch;
uniform mat4 uViewProj;
uniform vec3 uCamRight;
uniform vec3 uCamUp;
uniform vec3 uCameraPos;
out vec2 vCorner;
out vec4 vColor;
void main() {
    vec2 c = vec2(float(gl_VertexID & 1) * 2.0 - 1.0, float(gl_VertexID >> 1) * 2.0 - 1.0);
    float r = aCenter.w * 0.5;
    vec3 p = aCenter.xyz + (uCamRight * c.x + uCamUp * c.y) * r;
    float speed = length(aStretch.xyz);
    if (aStretch.w > 0.0 && speed > 1e-4) {
        vec3 along = aStretch.xyz / speed;
        vec3 side = cross(along, uCameraPos - aCenter.xyz);
        float sl = length(side);
        if (sl > 1e-5) p = aCenter.xyz + side / sl * c.x * r + along * c.y * (r + speed * aStretch.w);
    }
    vCorner = c;
    vColor = aColor;
    gl_Position = uViewProj * vec4(p, 1.0);
}
)";

const char* kParticleFS = R"(
in vec2 vCorner;
in vec4 vColor;
layout(location = 0) out vec4 fragColor;
void main() {
    float d = length(vCorner);
    float a = vColor.a * (1.0 - smoothstep(0.55, 1.0, d));
    vec3 c = mix(vColor.rgb, vec3(1.0), 0.3 * (1.0 - smoothstep(0.0, 0.5, d)));
    fragColor = vec4(c, a);
}
)";

const char* kWorldVS = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUV;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProj;
out vec2 vUV;
out vec4 vColor;
void main() {
    vUV = aUV;
    vColor = aColor;
    gl_Position = uViewProj * vec4(aPosition, 1.0);
}
)";

const char* kWorldFS = R"(
in vec2 vUV;
in vec4 vColor;
uniform sampler2D uTexture;
uniform int uGlow;
layout(location = 0) out vec4 fragColor;
void main() {
    vec4 t = texture(uTexture, vUV);
    float a = t.a;
    if (uGlow != 0) {
        float x = vUV.y * 2.0 - 1.0;
        a *= 1.0 - x * x;
    }
    fragColor = vec4(vColor.rgb * t.rgb, vColor.a * a);
}
)";

const char* k2DVS = R"(
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUV;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreen;
out vec2 vUV;
out vec4 vColor;
void main() {
    vUV = aUV;
    vColor = aColor;
    gl_Position = vec4(aPosition.x / uScreen.x * 2.0 - 1.0, 1.0 - aPosition.y / uScreen.y * 2.0, 0.0, 1.0);
}
)";

const char* k2DFS = R"(
in vec2 vUV;
in vec4 vColor;
uniform sampler2D uTexture;
layout(location = 0) out vec4 fragColor;
void main() {
    fragColor = texture(uTexture, vUV) * vColor;
}
)";

const char* kPostVS = R"(
out vec2 vUV;
void main() {
    vec2 p = vec2(gl_VertexID == 1 ? 3.0 : -1.0, gl_VertexID == 2 ? 3.0 : -1.0);
    vUV = p * 0.5 + 0.5;
    gl_Position = vec4(p, 0.0, 1.0);
}
)";

const char* kPostFS = R"(
in vec2 vUV;
uniform sampler2D uScene;
uniform float uSaturation;
layout(location = 0) out vec4 fragColor;
void main() {
    vec3 c = texture(uScene, vUV).rgb;
    float grey = dot(c, vec3(0.299, 0.587, 0.114));
    fragColor = vec4(clamp(mix(vec3(grey), c, uSaturation), 0.0, 1.0), 1.0);
}
)";

uint32_t PackColor(const Color& c) {
    auto ch = [](float v) { return static_cast<uint32_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
    return ch(c.r) | (ch(c.g) << 8) | (ch(c.b) << 16) | (ch(c.a) << 24);
}

// A buffer rewritten every frame; it grows and never shrinks.
struct StreamBuffer {
    GLuint id = 0;
    size_t capacity = 0;
    void Upload(GLenum target, const void* data, size_t bytes) {
        if (!id) glGenBuffers(1, &id);
        glBindBuffer(target, id);
        if (bytes > capacity) {
            capacity = std::max(bytes, capacity * 2);
            glBufferData(target, static_cast<GLsizeiptr>(capacity), nullptr, GL_STREAM_DRAW);
        } else {
            // Orphaning keeps the driver from waiting on last frame's draws.
            glBufferData(target, static_cast<GLsizeiptr>(capacity), nullptr, GL_STREAM_DRAW);
        }
        if (bytes) glBufferSubData(target, 0, static_cast<GLsizeiptr>(bytes), data);
    }
    void Release() {
        if (id) glDeleteBuffers(1, &id);
        id = 0;
        capacity = 0;
    }
};

struct GpuMesh {
    GLuint vao = 0, vbo = 0, ibo = 0;
    GLsizei indexCount = 0;
};

struct GpuTexture {
    GLuint id = 0;
    uint32_t version = 0;
    int width = 0, height = 0;
    bool uploaded = false;
    bool mipmapped = false;  // its smaller levels made from the pixels uploaded
};

Vec3 ToVec3(const Color& c) {
    return Vec3(c.r, c.g, c.b);
}

}  // namespace

struct Renderer::Impl {
    Engine& engine;
    bool gpu = false;
    bool gles = false;
    int width = 540, height = 960;
    bool frameOpen = false;
    bool instancingFlag = true;
    float lodPixels[2] = {14, 6};

    ShaderProgram meshShader[2], blobShader, particleShader, worldShader, shader2D, postShader;
    struct MeshUniforms {
        int viewProj, toLight, lightColor, ambient, emissive, cameraPos;
    } meshU[2]{};  // [0] flat, [1] smooth
    int blobViewProj = -1, blobColor = -1;
    int partViewProj = -1, partRight = -1, partUp = -1, partCameraPos = -1;
    int worldViewProj = -1, worldTexture = -1, worldGlow = -1;
    int screen2D = -1, texture2D = -1;
    int postScene = -1, postSaturation = -1;

    std::unordered_map<const Mesh*, GpuMesh> meshes;
    std::vector<GpuTexture> textures;
    StreamBuffer instanceBuffer, blobBuffer, particleBuffer, worldBuffer, buffer2D, index2D;
    size_t index2DQuads = 0;
    GLuint blobVao = 0, particleVao = 0, worldVao = 0, vao2D = 0, emptyVao = 0;
    GLuint fbo = 0, fboColor = 0, fboDepth = 0;
    int fboWidth = 0, fboHeight = 0;

    std::unique_ptr<PipelineWarmer> warmer;  // made on the first warm-up step

    InstanceBatcher batcher;
    std::vector<BlobInstance> blobs;
    std::vector<ParticleInstance> particles;
    std::vector<WorldVertex> worldVerts;
    std::vector<Vertex2D> verts2D;
    std::vector<Font::GlyphQuad> glyphs;

    explicit Impl(Engine& e) : engine(e) {}

    bool Init();
    void Release();
    GpuMesh& MeshFor(const Mesh* mesh);
    // Uploads what changed; `mipmaps` false leaves the smaller levels for the next call that
    // wants them (every draw does).
    GLuint TextureFor(TextureId id, bool mipmaps = true);
    void EnsureFbo();
    void MakeVertexArrays();
    // The objects a context does not share: gone before the renderer moves to another context,
    // made again once it is there.
    void DropContextObjects();
    void MakeContextObjects();
    PipelineWarmer::Programs programs() const;

    void DrawScene(Renderer::Stats& stats);
    void DrawMeshes(const Camera& cam, const Mat4& viewProj, bool instancing, Renderer::Stats& stats);
    void DrawBlobs(const Mat4& viewProj, const Frustum& frustum, Renderer::Stats& stats);
    void DrawParticles(const Camera& cam, const Mat4& viewProj, Renderer::Stats& stats);
    void DrawBoltsAndTexts(const Camera& cam, const Mat4& viewProj, Renderer::Stats& stats);
    void DrawOverlay(Draw2D& draw, Renderer::Stats& stats);
};

bool Renderer::Impl::Init() {
    const char* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    gles = version && std::strncmp(version, "OpenGL ES", 9) == 0;
    bool ok = meshShader[0].Build("mesh", kMeshVS, kMeshFS, gles) &&
              meshShader[1].Build("mesh smooth", kMeshVS, kMeshFS, gles, "#define SMOOTH 1\n") &&
              blobShader.Build("blob", kBlobVS, kBlobFS, gles) &&
              particleShader.Build("particle", kParticleVS, kParticleFS, gles) &&
              worldShader.Build("world", kWorldVS, kWorldFS, gles) &&
              shader2D.Build("2d", k2DVS, k2DFS, gles) && postShader.Build("post", kPostVS, kPostFS, gles);
    if (!ok) return false;
    for (int i = 0; i < 2; ++i) {
        meshU[i].viewProj = meshShader[i].Uniform("uViewProj");
        meshU[i].toLight = meshShader[i].Uniform("uToLight");
        meshU[i].lightColor = meshShader[i].Uniform("uLightColor");
        meshU[i].ambient = meshShader[i].Uniform("uAmbient");
        meshU[i].emissive = meshShader[i].Uniform("uEmissive");
        meshU[i].cameraPos = meshShader[i].Uniform("uCameraPos");
    }
    blobViewProj = blobShader.Uniform("uViewProj");
    blobColor = blobShader.Uniform("uShadowColor");
    partViewProj = particleShader.Uniform("uViewProj");
    partRight = particleShader.Uniform("uCamRight");
    partUp = particleShader.Uniform("uCamUp");
    partCameraPos = particleShader.Uniform("uCameraPos");
    worldViewProj = worldShader.Uniform("uViewProj");
    worldTexture = worldShader.Uniform("uTexture");
    worldGlow = worldShader.Uniform("uGlow");
    screen2D = shader2D.Uniform("uScreen");
    texture2D = shader2D.Uniform("uTexture");
    postScene = postShader.Uniform("uScene");
    postSaturation = postShader.Uniform("uSaturation");

    blobBuffer.Upload(GL_ARRAY_BUFFER, nullptr, sizeof(BlobInstance) * 64);
    particleBuffer.Upload(GL_ARRAY_BUFFER, nullptr, sizeof(ParticleInstance) * 64);
    worldBuffer.Upload(GL_ARRAY_BUFFER, nullptr, sizeof(WorldVertex) * 256);
    buffer2D.Upload(GL_ARRAY_BUFFER, nullptr, sizeof(Vertex2D) * 256);
    MakeVertexArrays();
    gpu = true;
    return true;
}

// Touches GL only for objects that exist, so it is safe once the context is gone.
void Renderer::Impl::Release() {
    if (warmer) warmer->Release();
    warmer.reset();
    meshShader[0].Release();
    meshShader[1].Release();
    blobShader.Release();
    particleShader.Release();
    worldShader.Release();
    shader2D.Release();
    postShader.Release();
    for (auto& [mesh, g] : meshes) {
        glDeleteVertexArrays(1, &g.vao);
        glDeleteBuffers(1, &g.vbo);
        glDeleteBuffers(1, &g.ibo);
    }
    meshes.clear();
    for (GpuTexture& t : textures)
        if (t.id) glDeleteTextures(1, &t.id);
    textures.clear();
    for (StreamBuffer* b : {&instanceBuffer, &blobBuffer, &particleBuffer, &worldBuffer, &buffer2D, &index2D})
        b->Release();
    index2DQuads = 0;
    for (GLuint* v : {&blobVao, &particleVao, &worldVao, &vao2D, &emptyVao}) {
        if (*v) glDeleteVertexArrays(1, v);
        *v = 0;
    }
    if (fbo) glDeleteFramebuffers(1, &fbo);
    if (fboColor) glDeleteTextures(1, &fboColor);
    if (fboDepth) glDeleteRenderbuffers(1, &fboDepth);
    fbo = fboColor = fboDepth = 0;
    fboWidth = fboHeight = 0;
    gpu = false;
}

void Renderer::Impl::MakeVertexArrays() {
    glGenVertexArrays(1, &blobVao);
    glBindVertexArray(blobVao);
    GpuLayouts::Blob(blobBuffer.id);
    glGenVertexArrays(1, &particleVao);
    glBindVertexArray(particleVao);
    GpuLayouts::Particle(particleBuffer.id);
    glGenVertexArrays(1, &worldVao);
    glBindVertexArray(worldVao);
    GpuLayouts::World(worldBuffer.id);
    glGenVertexArrays(1, &vao2D);
    glBindVertexArray(vao2D);
    GpuLayouts::Quad2D(buffer2D.id);
    glGenVertexArrays(1, &emptyVao);
    glBindVertexArray(0);
}

void Renderer::Impl::DropContextObjects() {
    if (warmer) warmer->Release();
    for (auto& [mesh, g] : meshes) {
        glDeleteVertexArrays(1, &g.vao);
        g.vao = 0;
    }
    for (GLuint* v : {&blobVao, &particleVao, &worldVao, &vao2D, &emptyVao}) {
        if (*v) glDeleteVertexArrays(1, v);
        *v = 0;
    }
    // The picture effect's target is attached again (its texture and depth kept) when next used.
    if (fbo) glDeleteFramebuffers(1, &fbo);
    fbo = 0;
    fboWidth = fboHeight = 0;
}

void Renderer::Impl::MakeContextObjects() {
    MakeVertexArrays();
    for (auto& [mesh, g] : meshes) {
        glGenVertexArrays(1, &g.vao);
        glBindVertexArray(g.vao);
        GpuLayouts::Mesh(g.vbo, g.ibo);
    }
    glBindVertexArray(0);
}

PipelineWarmer::Programs Renderer::Impl::programs() const {
    PipelineWarmer::Programs p;
    p.meshFlat = meshShader[0].id();
    p.meshSmooth = meshShader[1].id();
    p.blob = blobShader.id();
    p.particle = particleShader.id();
    p.world = worldShader.id();
    p.quad2D = shader2D.id();
    p.post = postShader.id();
    return p;
}

GpuMesh& Renderer::Impl::MeshFor(const Mesh* mesh) {
    auto it = meshes.find(mesh);
    if (it != meshes.end()) return it->second;
    GpuMesh g;
    glGenVertexArrays(1, &g.vao);
    glBindVertexArray(g.vao);
    glGenBuffers(1, &g.vbo);
    glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh->vertices.size() * sizeof(MeshVertex)),
                 mesh->vertices.data(), GL_STATIC_DRAW);
    glGenBuffers(1, &g.ibo);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh->indices.size() * sizeof(uint16_t)),
                 mesh->indices.data(), GL_STATIC_DRAW);
    GpuLayouts::Mesh(g.vbo, g.ibo);
    g.indexCount = static_cast<GLsizei>(mesh->indices.size());
    glBindVertexArray(0);
    return meshes.emplace(mesh, g).first->second;
}

GLuint Renderer::Impl::TextureFor(TextureId id, bool mipmaps) {
    TextureStore& store = TextureStore::Get(engine);
    TextureData* data = store.Find(id);
    if (!data || data->width <= 0 || data->height <= 0 ||
        data->rgba.size() < static_cast<size_t>(data->width) * static_cast<size_t>(data->height) * 4) {
        if (id == 0) return 0;
        return TextureFor(0);
    }
    if (textures.size() <= id) textures.resize(id + 1);
    GpuTexture& t = textures[id];
    if (t.uploaded && t.version == data->version) {
        if (mipmaps && !t.mipmapped) {
            glBindTexture(GL_TEXTURE_2D, t.id);
            glGenerateMipmap(GL_TEXTURE_2D);
            t.mipmapped = true;
        }
        return t.id;
    }
    // Pixels are uploaded the first time they are drawn and again after their version changes.
    if (!t.id) glGenTextures(1, &t.id);
    glBindTexture(GL_TEXTURE_2D, t.id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    if (t.uploaded && t.width == data->width && t.height == data->height) {
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, data->width, data->height, GL_RGBA, GL_UNSIGNED_BYTE,
                        data->rgba.data());
    } else {
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, data->width, data->height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     data->rgba.data());
    }
    if (mipmaps) glGenerateMipmap(GL_TEXTURE_2D);
    t.mipmapped = mipmaps;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    t.uploaded = true;
    t.version = data->version;
    t.width = data->width;
    t.height = data->height;
    return t.id;
}

void Renderer::Impl::EnsureFbo() {
    if (fbo && fboWidth == width && fboHeight == height) return;
    GpuLayouts::EffectTarget(fbo, fboColor, fboDepth, width, height);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
        Log::Error("Renderer: post framebuffer incomplete");
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    fboWidth = width;
    fboHeight = height;
}


void Renderer::Impl::DrawMeshes(const Camera& cam, const Mat4& viewProj, bool instancing,
                                Renderer::Stats& stats) {
    const auto& batches = batcher.batches();
    const auto& instances = batcher.instances();
    stats.batches = static_cast<int>(batches.size());
    stats.instances = static_cast<int>(instances.size());
    stats.culled = batcher.culledCount();
    if (batches.empty()) return;

    Vec3 toLight = glm::normalize(Vec3(-0.35f, 0.85f, -0.4f));
    Vec3 lightColor(0.55f);
    Vec3 ambient(0.58f, 0.6f, 0.66f);
    if (Light* light = Light::main(engine)) {
        toLight = -light->transform()->forward();
        lightColor = ToVec3(light->color) * light->intensity;
        ambient = ToVec3(light->ambient);
    }

    const Vec3 camPos = cam.transform()->position();
    for (int i = 0; i < 2; ++i) {
        meshShader[i].Use();
        glUniformMatrix4fv(meshU[i].viewProj, 1, GL_FALSE, &viewProj[0][0]);
        glUniform3fv(meshU[i].toLight, 1, &toLight[0]);
        glUniform3fv(meshU[i].lightColor, 1, &lightColor[0]);
        glUniform3fv(meshU[i].ambient, 1, &ambient[0]);
        glUniform3fv(meshU[i].cameraPos, 1, &camPos[0]);
    }
    int current = -1;

    if (instancing)
        instanceBuffer.Upload(GL_ARRAY_BUFFER, instances.data(), instances.size() * sizeof(instances[0]));

    bool blending = false;
    for (const InstanceBatcher::Batch& b : batches) {
        if (b.transparent && !blending) {
            // See-through parts blend over the solid scene and do not hide each other.
            glEnable(GL_BLEND);
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
            glDepthMask(GL_FALSE);
            blending = true;
        }
        GpuMesh& g = MeshFor(b.mesh);
        glFrontFace(b.mirrored ? GL_CCW : GL_CW);
        glBindVertexArray(g.vao);
        const int variant = b.material.flatShading ? 0 : 1;
        if (variant != current) {
            meshShader[variant].Use();
            current = variant;
        }
        Vec3 emissive = ToVec3(b.material.emissive);
        glUniform3fv(meshU[variant].emissive, 1, &emissive[0]);
        if (instancing) {
            glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer.id);
            for (GLuint i = 2; i <= 6; ++i) glEnableVertexAttribArray(i);
            GpuLayouts::MeshInstances(static_cast<size_t>(b.first) * sizeof(InstanceBatcher::Instance));
            glDrawElementsInstanced(GL_TRIANGLES, g.indexCount, GL_UNSIGNED_SHORT, nullptr, b.count);
            ++stats.drawCalls;
        } else {
            // With the arrays off, each attribute reads the one value set here.
            for (GLuint i = 2; i <= 6; ++i) glDisableVertexAttribArray(i);
            for (int i = 0; i < b.count; ++i) {
                const InstanceBatcher::Instance& inst = instances[static_cast<size_t>(b.first + i)];
                for (GLuint k = 0; k < 4; ++k) glVertexAttrib4fv(2 + k, &inst.model[static_cast<int>(k)][0]);
                glVertexAttrib4fv(6, &inst.color[0]);
                glDrawElements(GL_TRIANGLES, g.indexCount, GL_UNSIGNED_SHORT, nullptr);
                ++stats.drawCalls;
            }
        }
    }
    if (blending) {
        glDisable(GL_BLEND);
        glDepthMask(GL_TRUE);
    }
    glFrontFace(GL_CW);
    glBindVertexArray(0);
}

void Renderer::Impl::DrawBlobs(const Mat4& viewProj, const Frustum& frustum, Renderer::Stats& stats) {
    RenderRegistry& reg = RenderRegistry::Get(engine);
    blobs.clear();
    auto add = [&](Vec3 pos, float ground, float diameter, float opacity, float fade) {
        float height = pos.y - ground;
        float k = fade > 0 ? 1 - std::clamp(height / fade, 0.0f, 1.0f) : 1;
        if (k <= 0 || diameter <= 0 || opacity <= 0) return;
        // Shrinks a little as the object rises, as a real shadow softens.
        float radius = diameter * 0.5f * (0.75f + 0.25f * k);
        Vec3 centre(pos.x, ground + 0.02f, pos.z);
        if (!frustum.SphereVisible(centre, radius)) return;
        blobs.push_back({Vec4(centre, radius), opacity * k});
    };
    for (BlobShadow* s : reg.blobShadows.items)
        add(s->transform()->position(), s->groundHeight, s->size, s->opacity, s->fadeHeight);
    for (MeshRenderer* r : reg.meshRenderers.items) {
        if (!r->castShadow) continue;
        const Mesh* m = r->sharedMesh();
        Vec3 scale = r->transform()->lossyScale();
        Vec3 ext = (m->boundsMax - m->boundsMin) * glm::abs(scale);
        add(r->transform()->position(), 0, std::max(ext.x, ext.z) * 1.15f, 0.4f, 4);
    }
    if (blobs.empty()) return;
    blobShader.Use();
    glUniformMatrix4fv(blobViewProj, 1, GL_FALSE, &viewProj[0][0]);
    glUniform3f(blobColor, 0.08f, 0.07f, 0.16f);
    glBindVertexArray(blobVao);
    blobBuffer.Upload(GL_ARRAY_BUFFER, blobs.data(), blobs.size() * sizeof(BlobInstance));
    GpuLayouts::OverlayState(true);
    glDrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4, static_cast<GLsizei>(blobs.size()));
    ++stats.drawCalls;
    glDisable(GL_POLYGON_OFFSET_FILL);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glEnable(GL_CULL_FACE);
    glBindVertexArray(0);
}

void Renderer::Impl::DrawParticles(const Camera& cam, const Mat4& viewProj, Renderer::Stats& stats) {
    RenderRegistry& reg = RenderRegistry::Get(engine);
    particles.clear();
    for (ParticleEffect* fx : reg.particleEffects.items) {
        const bool streak = fx->stretched();
        for (const ParticleEffect::Particle& p : fx->particles()) {
            Color c = fx->ParticleColor(p);
            if (c.a <= 0.004f) continue;
            ParticleInstance inst;
            inst.center = Vec4(p.position, fx->ParticleSize(p));
            inst.color = c.vec();
            inst.stretch = Vec4(p.velocity, streak ? 0.04f : 0.0f);
            particles.push_back(inst);
        }
    }
    stats.particles = static_cast<int>(particles.size());
    if (particles.empty()) return;
    const Transform* ct = cam.transform();
    Vec3 right = ct->right(), up = ct->up(), pos = ct->position();
    particleShader.Use();
    glUniformMatrix4fv(partViewProj, 1, GL_FALSE, &viewProj[0][0]);
    glUniform3fv(partRight, 1, &right[0]);
    glUniform3fv(partUp, 1, &up[0]);
    glUniform3fv(partCameraPos, 1, &pos[0]);
    glBindVertexArray(particleVao);
    particleBuffer.Upload(GL_ARRAY_BUFFER, particles.data(), particles.size() * sizeof(ParticleInstance));
    GpuLayouts::OverlayState(false);
    glDrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4, static_cast<GLsizei>(particles.size()));
    ++stats.drawCalls;
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glEnable(GL_CULL_FACE);
    glBindVertexArray(0);
}

void Renderer::Impl::DrawBoltsAndTexts(const Camera& cam, const Mat4& viewProj, Renderer::Stats& stats) {
    RenderRegistry& reg = RenderRegistry::Get(engine);
    if (reg.lineBolts.items.empty() && reg.worldTexts.items.empty()) return;
    const Transform* ct = cam.transform();
    const Vec3 eye = ct->position();
    worldVerts.clear();

    auto quad = [&](Vec3 a, Vec3 b, Vec3 c, Vec3 d, Vec2 uvA, Vec2 uvC, uint32_t color) {
        // a b c d go round the quad; uvA is a's corner, uvC the opposite one.
        WorldVertex va{a, uvA, color}, vb{b, Vec2(uvC.x, uvA.y), color}, vc{c, uvC, color},
            vd{d, Vec2(uvA.x, uvC.y), color};
        worldVerts.insert(worldVerts.end(), {va, vb, vc, va, vc, vd});
    };

    // Bolts: a wide faint glow under a thin bright core, both fading across their width.
    for (LineBolt* bolt : reg.lineBolts.items) {
        float s = bolt->strength();
        if (s <= 0) continue;
        std::vector<Vec3> pts = bolt->Points();
        if (pts.size() < 2) continue;
        std::vector<Vec3> sides(pts.size());
        for (size_t i = 0; i < pts.size(); ++i) {
            Vec3 dir = pts[std::min(i + 1, pts.size() - 1)] - pts[i > 0 ? i - 1 : 0];
            Vec3 side = glm::cross(dir, eye - pts[i]);
            float len = glm::length(side);
            sides[i] = len > 1e-6f ? side / len : Vec3(1, 0, 0);
        }
        Color glow = bolt->color;
        glow.a *= 0.5f * s;
        Color core = Lerp(bolt->color, Color::White(), 0.65f);
        core.a = bolt->color.a * s;
        for (int layer = 0; layer < 2; ++layer) {
            float half = bolt->thickness * (layer == 0 ? 2.5f : 0.5f);
            uint32_t col = PackColor(layer == 0 ? glow : core);
            for (size_t i = 0; i + 1 < pts.size(); ++i) {
                Vec3 a = pts[i] - sides[i] * half, b = pts[i + 1] - sides[i + 1] * half;
                Vec3 c = pts[i + 1] + sides[i + 1] * half, d = pts[i] + sides[i] * half;
                quad(a, b, c, d, Vec2(0, 0), Vec2(1, 1), col);
            }
        }
    }
    const size_t boltVerts = worldVerts.size();

    // Texts: laid out in atlas pixels, then mapped onto the camera's right and up.
    size_t depthTextVerts = 0, overlayTextStart = 0;
    Font* font = nullptr;
    if (!reg.worldTexts.items.empty()) {
        font = &Font::Default(engine);
        if (!font->loaded()) font = nullptr;
    }
    if (font) {
        const Vec3 right = ct->right(), up = ct->up();
        const float px = font->bakeSize();
        const float lineHeight = font->LineHeight(px);
        for (int pass = 0; pass < 2; ++pass) {
            if (pass == 1) overlayTextStart = worldVerts.size();
            for (WorldText* t : reg.worldTexts.items) {
                if (t->depthTest != (pass == 0) || t->text.empty() || t->size <= 0) continue;
                const float k = t->size / lineHeight;
                const Vec3 origin = t->transform()->position();
                int lines = 1 + static_cast<int>(std::count(t->text.begin(), t->text.end(), '\n'));
                const float blockH = lineHeight * static_cast<float>(lines);
                glyphs.clear();
                size_t start = 0;
                float baseline = font->Ascent(px);
                while (true) {
                    size_t end = t->text.find('\n', start);
                    std::string_view line(t->text.data() + start,
                                          (end == std::string::npos ? t->text.size() : end) - start);
                    float w = font->MeasureLine(line, px);
                    font->AppendLine(line, px, Vec2(-t->pivot.x * w, baseline - t->pivot.y * blockH), glyphs);
                    if (end == std::string::npos) break;
                    start = end + 1;
                    baseline += lineHeight;
                }
                auto emit = [&](Vec2 shift, const Color& color) {
                    uint32_t col = PackColor(color);
                    for (const Font::GlyphQuad& g : glyphs) {
                        Vec2 mn = g.min + shift, mx = g.max + shift;
                        auto at = [&](float x, float y) { return origin + (right * x - up * y) * k; };
                        quad(at(mn.x, mn.y), at(mx.x, mn.y), at(mx.x, mx.y), at(mn.x, mx.y), g.uv0, g.uv1,
                             col);
                    }
                };
                if (t->outlineColor.a > 0) {
                    const float o = px * 0.05f;
                    for (Vec2 d : {Vec2(-o, -o), Vec2(o, -o), Vec2(o, o), Vec2(-o, o)})
                        emit(d, t->outlineColor);
                }
                emit(Vec2(0, 0), t->color);
            }
            if (pass == 0) depthTextVerts = worldVerts.size() - boltVerts;
        }
    }
    if (worldVerts.empty()) return;

    worldShader.Use();
    glUniformMatrix4fv(worldViewProj, 1, GL_FALSE, &viewProj[0][0]);
    glUniform1i(worldTexture, 0);
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(worldVao);
    worldBuffer.Upload(GL_ARRAY_BUFFER, worldVerts.data(), worldVerts.size() * sizeof(WorldVertex));
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glDepthMask(GL_FALSE);
    if (boltVerts) {
        glBindTexture(GL_TEXTURE_2D, TextureFor(0));
        glUniform1i(worldGlow, 1);
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);  // light adds up
        glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(boltVerts));
        ++stats.drawCalls;
    }
    if (font && worldVerts.size() > boltVerts) {
        glBindTexture(GL_TEXTURE_2D, TextureFor(font->texture()));
        glUniform1i(worldGlow, 0);
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
        if (depthTextVerts) {
            glDrawArrays(GL_TRIANGLES, static_cast<GLint>(boltVerts), static_cast<GLsizei>(depthTextVerts));
            ++stats.drawCalls;
        }
        if (worldVerts.size() > overlayTextStart) {
            glDisable(GL_DEPTH_TEST);
            glDrawArrays(GL_TRIANGLES, static_cast<GLint>(overlayTextStart),
                         static_cast<GLsizei>(worldVerts.size() - overlayTextStart));
            ++stats.drawCalls;
            glEnable(GL_DEPTH_TEST);
        }
    }
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glEnable(GL_CULL_FACE);
    glBindVertexArray(0);
}

void Renderer::Impl::DrawScene(Renderer::Stats& stats) {
    Camera* cam = Camera::main(engine);
    PostEffect* post = PostEffect::main(engine);
    const bool postPass = cam && post && std::abs(post->saturation - 1) > 1e-4f;
    if (postPass) {
        EnsureFbo();
        glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    } else {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
    }
    glViewport(0, 0, width, height);
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    Color clear = cam ? cam->clearColor : Color(0.1f, 0.1f, 0.12f);
    glClearColor(clear.r, clear.g, clear.b, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    if (!cam) return;

    const Mat4 viewProj =
        cam->projectionMatrix(static_cast<float>(width) / static_cast<float>(std::max(1, height))) *
        cam->viewMatrix();
    const Frustum frustum = Frustum::FromMatrix(viewProj);

    GpuLayouts::SceneState();

    InstanceBatcher::LodView lod;
    lod.eye = cam->transform()->position();
    lod.pixelsPerUnit = cam->projectionMatrix(1)[1][1] * static_cast<float>(height) * 0.5f;
    lod.level1Pixels = lodPixels[0];
    lod.level2Pixels = lodPixels[1];
    batcher.Build(RenderRegistry::Get(engine).meshRenderers.items, &frustum, &lod);
    DrawMeshes(*cam, viewProj, instancingFlag, stats);
    DrawBlobs(viewProj, frustum, stats);
    DrawParticles(*cam, viewProj, stats);
    DrawBoltsAndTexts(*cam, viewProj, stats);

    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    if (postPass) {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glViewport(0, 0, width, height);
        postShader.Use();
        glUniform1i(postScene, 0);
        glUniform1f(postSaturation, post->saturation);
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, fboColor);
        glBindVertexArray(emptyVao);
        glDrawArrays(GL_TRIANGLES, 0, 3);
        ++stats.drawCalls;
        glBindVertexArray(0);
    }
}

void Renderer::Impl::DrawOverlay(Draw2D& draw, Renderer::Stats& stats) {
    const auto& quads = draw.quads();
    stats.quads2D = static_cast<int>(quads.size());
    if (quads.empty()) return;
    const Vec2 screen(std::max(1.0f, draw.screenSize.x), std::max(1.0f, draw.screenSize.y));
    const float sx = static_cast<float>(width) / screen.x, sy = static_cast<float>(height) / screen.y;

    verts2D.clear();
    verts2D.reserve(quads.size() * 4);
    for (const Quad2D& q : quads) {
        uint32_t c = PackColor(q.color);
        for (int i = 0; i < 4; ++i) verts2D.push_back({q.pos[i], q.uv[i], c});
    }
    if (index2DQuads < quads.size()) {
        size_t n = std::max(quads.size(), index2DQuads * 2);
        std::vector<uint32_t> idx(n * 6);
        for (size_t i = 0; i < n; ++i) {
            uint32_t b = static_cast<uint32_t>(i * 4);
            uint32_t* o = &idx[i * 6];
            o[0] = b;
            o[1] = b + 1;
            o[2] = b + 2;
            o[3] = b;
            o[4] = b + 2;
            o[5] = b + 3;
        }
        glBindVertexArray(vao2D);
        index2D.Upload(GL_ELEMENT_ARRAY_BUFFER, idx.data(), idx.size() * sizeof(uint32_t));
        index2DQuads = n;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, width, height);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glEnable(GL_SCISSOR_TEST);
    shader2D.Use();
    glUniform2f(screen2D, screen.x, screen.y);
    glUniform1i(texture2D, 0);
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(vao2D);
    buffer2D.Upload(GL_ARRAY_BUFFER, verts2D.data(), verts2D.size() * sizeof(Vertex2D));
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, index2D.id);

    // Runs of quads with the same texture and clip go in one call; order is kept.
    size_t runStart = 0;
    auto sameClip = [](const Rect& a, const Rect& b) {
        return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h;
    };
    for (size_t i = 1; i <= quads.size(); ++i) {
        if (i < quads.size() && quads[i].texture == quads[runStart].texture &&
            sameClip(quads[i].clip, quads[runStart].clip))
            continue;
        const Rect& clip = quads[runStart].clip;
        float x0 = std::max(0.0f, std::floor(clip.x * sx)), y0 = std::max(0.0f, std::floor(clip.y * sy));
        float x1 = std::min(static_cast<float>(width), std::ceil((clip.x + clip.w) * sx));
        float y1 = std::min(static_cast<float>(height), std::ceil((clip.y + clip.h) * sy));
        if (x1 > x0 && y1 > y0) {
            glScissor(static_cast<GLint>(x0), static_cast<GLint>(static_cast<float>(height) - y1),
                      static_cast<GLsizei>(x1 - x0), static_cast<GLsizei>(y1 - y0));
            glBindTexture(GL_TEXTURE_2D, TextureFor(quads[runStart].texture));
            glDrawElements(GL_TRIANGLES, static_cast<GLsizei>((i - runStart) * 6), GL_UNSIGNED_INT,
                           reinterpret_cast<void*>(runStart * 6 * sizeof(uint32_t)));
            ++stats.drawCalls;
        }
        runStart = i;
    }
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
    glBindVertexArray(0);
}

// ---- Renderer --------------------------------------------------------------------------------

Renderer::Renderer(Engine& engine) : engine_(engine), impl_(std::make_unique<Impl>(engine)) {
    if (!AcquireGpu()) Log::Error("Renderer: could not build the shaders; nothing will be drawn");
}

Renderer::~Renderer() {
    background_.reset();
    impl_->Release();
    if (window_) window_->RendererGone();
}

void Renderer::SetViewport(int width, int height) {
    impl_->width = std::max(1, width);
    impl_->height = std::max(1, height);
}

Vec2 Renderer::viewportSize() const {
    return Vec2(impl_->width, impl_->height);
}

void Renderer::ReleaseGpu() {
    background_.reset();
    warmedInBackground_ = false;
    impl_->Release();
}

bool Renderer::AcquireGpu() {
    if (impl_->gpu) return true;
    if (impl_->Init()) return true;
    impl_->Release();
    return false;
}
bool Renderer::hasGpu() const {
    return impl_->gpu;
}
bool Renderer::isGles() const {
    return impl_->gles;
}

void Renderer::Render(Engine&) {
    if (!impl_->gpu) return;
    auto t0 = std::chrono::steady_clock::now();
    stats_ = Stats{};
    impl_->instancingFlag = instancing;
    impl_->lodPixels[0] = lodLevel1Pixels;
    impl_->lodPixels[1] = lodLevel2Pixels;
    impl_->DrawScene(stats_);
    impl_->frameOpen = true;
    stats_.cpuSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

void Renderer::FinishFrame() {
    if (!impl_->gpu || !impl_->frameOpen) return;
    auto t0 = std::chrono::steady_clock::now();
    impl_->frameOpen = false;
    impl_->DrawOverlay(overlay ? *overlay : Draw2DLayer::Get(engine_), stats_);
    stats_.cpuSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

// ---- warming up ------------------------------------------------------------------------------

int Renderer::warmUpSteps() const {
    return PipelineWarmer::steps();
}

void Renderer::WarmUp(int step) {
    if (!impl_->gpu || step < 0 || step >= warmUpSteps()) return;
    if (!impl_->warmer) impl_->warmer = std::make_unique<PipelineWarmer>(impl_->programs(), impl_->width, impl_->height);
    impl_->warmer->SetSize(impl_->width, impl_->height);
    impl_->warmer->Draw(step);
    // The software rasteriser builds its code at the draw; finishing here keeps the cost in
    // the step that asked for it.
    glFinish();
}

bool Renderer::StartBackgroundWarmUp() {
    if (!backgroundWarmUp || !impl_->gpu || !window_) return false;
    if (background_ || warmedInBackground_) return true;
    auto worker = std::make_unique<BackgroundWarmUp>(*window_, impl_->programs(), impl_->width, impl_->height);
    if (!worker->Start()) return false;
    background_ = std::move(worker);
    return true;
}

bool Renderer::backgroundWarmUpDone() const {
    return !background_ || background_->done();
}

void Renderer::FinishBackgroundWarmUp() {
    if (!background_) return;
    void* context = background_->Take();
    background_.reset();
    if (!context || !window_ || !impl_->gpu) {
        if (context && window_) window_->DeleteContext(context);
        return;
    }
    impl_->DropContextObjects();
    window_->AdoptContext(context);
    impl_->MakeContextObjects();
    warmedInBackground_ = true;
}

void Renderer::UploadTexture(TextureId id) {
    if (!impl_->gpu) return;
    impl_->TextureFor(id);
    glFinish();
}

void Renderer::UploadTexturePixels(TextureId id) {
    if (!impl_->gpu) return;
    impl_->TextureFor(id, false);
    glFinish();
}

void Renderer::UploadMesh(const Mesh* mesh) {
    if (!impl_->gpu || !mesh) return;
    impl_->MeshFor(mesh);
}

}  // namespace engine
