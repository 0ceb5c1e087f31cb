/*
 * Builds and frees what the renderer keeps on the GPU. Init compiles the programs, looks up their
 * uniforms, reserves the streaming buffers and describes them in vertex arrays; Release undoes all
 * of it and can follow an Init that stopped halfway. Meshes and textures are uploaded on first
 * request and then served from a cache. When another context of the share group takes over,
 * DropContextObjects runs in the old one and MakeContextObjects in the new one, while buffers,
 * textures and programs are kept.
 */
#include <cstring>

#include "engine/core/Log.h"
#include "engine/render/Mesh.h"
#include "engine/render/RendererImpl.h"
#include "engine/render/RendererShaders.h"
#include "engine/render/TextureStore.h"

// The renderer's GPU resources: programs, vertex arrays, meshes, textures and the frame buffer
// of the post pass.
namespace engine {

using namespace shaders;

bool Renderer::Impl::Init() {
    const char* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    // GLES version strings begin with "OpenGL ES", so "OpenGL ES 3.0" matches in its first 9
    // characters, while a desktop string begins with the version number. A null string counts as
    // desktop.
    gles = version && std::strncmp(version, "OpenGL ES", 9) == 0;
    // The chain stops at the first program that fails to build, and AcquireGpu then releases those
    // before it. Both mesh programs come from one source; the second is compiled with SMOOTH
    // defined.
    bool ok = meshShader[0].Build("mesh", kMeshVS, kMeshFS, gles) &&
              meshShader[1].Build("mesh smooth", kMeshVS, kMeshFS, gles, "#define SMOOTH 1\n") &&
              blobShader.Build("blob", kBlobVS, kBlobFS, gles) &&
              particleShader.Build("particle", kParticleVS, kParticleFS, gles) &&
              worldShader.Build("world", kWorldVS, kWorldFS, gles) &&
              shader2D.Build("2d", k2DVS, k2DFS, gles) && postShader.Build("post", kPostVS, kPostFS, gles);
    if (!ok) return false;
    // Uniform locations belong to one linked program, so each mesh variant has its own set.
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

    // The vertex arrays record the ids of these buffers, so the buffers come first. There is no
    // data yet, only a starting size, such as room for 64 blobs.
    blobBuffer.Upload(GL_ARRAY_BUFFER, nullptr, sizeof(BlobInstance) * 64);
    particleBuffer.Upload(GL_ARRAY_BUFFER, nullptr, sizeof(ParticleInstance) * 64);
    worldBuffer.Upload(GL_ARRAY_BUFFER, nullptr, sizeof(WorldVertex) * 256);
    buffer2D.Upload(GL_ARRAY_BUFFER, nullptr, sizeof(Vertex2D) * 256);
    MakeVertexArrays();
    // Set last, because the renderer's public calls take this flag to mean that everything above
    // exists.
    gpu = true;
    return true;
}

// Touches GL only for objects that exist, so it is safe once the context is gone.
void Renderer::Impl::Release() {
    // The warmer's destructor frees nothing, so its GL objects must be released before it is
    // dropped.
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
    // Core GL needs some vertex array bound even for a draw that reads no attributes; this one has
    // none.
    glGenVertexArrays(1, &emptyVao);
    glBindVertexArray(0);
}

void Renderer::Impl::DropContextObjects() {
    // The warmer object itself stays: after Release it makes its objects again at its next Draw,
    // in whichever context is current then.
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
    // The vertex and index buffers are shared between the contexts, so each mesh only needs its
    // layout described again, with no new upload.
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

// The mesh's address is the key and its data is sent once, on the first request. Later requests
// return the cached entry without looking at the vertices or indices again.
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
    // The element buffer binding is part of the bound vertex array, so unbinding it here keeps a
    // later index buffer from replacing this mesh's.
    glBindVertexArray(0);
    return meshes.emplace(mesh, g).first->second;
}

GLuint Renderer::Impl::TextureFor(TextureId id, bool mipmaps) {
    TextureStore& store = TextureStore::Get(engine);
    TextureData* data = store.Find(id);
    // The store must hold at least width * height * 4 bytes: a 4 by 4 texture needs 64, and with
    // 60 it is drawn as texture 0 instead. If texture 0 itself is unusable the result is 0, which
    // also ends the recursion.
    if (!data || data->width <= 0 || data->height <= 0 ||
        data->rgba.size() < static_cast<size_t>(data->width) * static_cast<size_t>(data->height) * 4) {
        if (id == 0) return 0;
        return TextureFor(0);
    }
    // Ids index the vector directly: id 7 with 3 entries grows it to 8, the new ones empty.
    // Growing can move the entries, so the reference is taken afterwards.
    if (textures.size() <= id) textures.resize(id + 1);
    GpuTexture& t = textures[id];
    if (t.uploaded && t.version == data->version) {
        // The pixels are current but may have been sent without mipmaps by UploadTexturePixels;
        // the first request that wants them generates them here, once.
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
    // With an unchanged size the new pixels overwrite the existing storage; a first upload or a
    // change of size, say 256 to 512 wide, allocates it anew.
    if (t.uploaded && t.width == data->width && t.height == data->height) {
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, data->width, data->height, GL_RGBA, GL_UNSIGNED_BYTE,
                        data->rgba.data());
    } else {
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, data->width, data->height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     data->rgba.data());
    }
    if (mipmaps) glGenerateMipmap(GL_TEXTURE_2D);
    // A new upload makes older mip levels stale, so this goes back to false when none were
    // generated. The minifying filter reads those levels, so they must be generated before the
    // texture is drawn.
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
    // The check looks at the framebuffer bound now, so it has to come before the window's is bound
    // back. The size is recorded even after a failure, which keeps the message from repeating
    // until the size changes or the framebuffer is dropped.
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
        Log::Error("Renderer: post framebuffer incomplete");
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    fboWidth = width;
    fboHeight = height;
}

}  // namespace engine
