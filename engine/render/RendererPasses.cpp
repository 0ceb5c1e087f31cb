/*
 * Turns the registered scene objects and the collected 2D quads into GL draw calls for one frame.
 * DrawScene picks and clears the target, derives the view-projection matrix and frustum, has the
 * batcher group the mesh renderers, then runs the world passes in a fixed order so that blended
 * layers land on top of the solid meshes. The blob, particle and bolt passes each refill a vector
 * kept between frames, upload it to a stream buffer, draw, and put depth writes, blending and
 * culling back for the next pass. DrawOverlay sets its own state and draws onto the default
 * framebuffer without clearing it.
 */
#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/BlobShadow.h"
#include "engine/render/Camera.h"
#include "engine/render/Draw2D.h"
#include "engine/render/Frustum.h"
#include "engine/render/Light.h"
#include "engine/render/LineBolt.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleEffect.h"
#include "engine/render/PostEffect.h"
#include "engine/render/RenderRegistry.h"
#include "engine/render/RendererImpl.h"
#include "engine/render/WorldText.h"

// The passes that draw a frame: meshes in instanced batches, blob shadows, particles, bolts and
// floating texts, the post pass, then the interface overlay.
namespace engine {

// Draws what the batcher built last, so DrawScene must call Build first. The same instance data
// feeds both paths: one instanced call per batch, or one call per instance with the attributes set
// by hand. The stats are filled before the early return, so a frame with everything culled still
// reports its count.
void Renderer::Impl::DrawMeshes(const Camera& cam, const Mat4& viewProj, bool instancing,
                                Renderer::Stats& stats) {
    const auto& batches = batcher.batches();
    const auto& instances = batcher.instances();
    stats.batches = static_cast<int>(batches.size());
    stats.instances = static_cast<int>(instances.size());
    stats.culled = batcher.culledCount();
    if (batches.empty()) return;

    // These values light the scene when there is no main Light.
    Vec3 toLight = glm::normalize(Vec3(-0.35f, 0.85f, -0.4f));
    Vec3 lightColor(0.55f);
    Vec3 ambient(0.58f, 0.6f, 0.66f);
    if (Light* light = Light::main(engine)) {
        // The shader wants the direction from the surface to the light, the reverse of the way the
        // light faces.
        toLight = -light->transform()->forward();
        lightColor = ToVec3(light->color) * light->intensity;
        ambient = ToVec3(light->ambient);
    }

    const Vec3 camPos = cam.transform()->position();
    // Uniforms belong to a program, not to the context, so both variants get the frame's values up
    // front and the batch loop only has to set emissive.
    for (int i = 0; i < 2; ++i) {
        meshShader[i].Use();
        glUniformMatrix4fv(meshU[i].viewProj, 1, GL_FALSE, &viewProj[0][0]);
        glUniform3fv(meshU[i].toLight, 1, &toLight[0]);
        glUniform3fv(meshU[i].lightColor, 1, &lightColor[0]);
        glUniform3fv(meshU[i].ambient, 1, &ambient[0]);
        glUniform3fv(meshU[i].cameraPos, 1, &camPos[0]);
    }
    // No variant yet, so the first batch always binds its program, whichever one the loop above
    // left in use.
    int current = -1;

    if (instancing)
        instanceBuffer.Upload(GL_ARRAY_BUFFER, instances.data(), instances.size() * sizeof(instances[0]));

    bool blending = false;
    for (const InstanceBatcher::Batch& b : batches) {
        // Blending is switched on once and stays on for the rest of the loop, so this relies on
        // the transparent batches coming after all the solid ones.
        if (b.transparent && !blending) {
            // See-through parts blend over the solid scene and do not hide each other.
            glEnable(GL_BLEND);
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
            glDepthMask(GL_FALSE);
            blending = true;
        }
        GpuMesh& g = MeshFor(b.mesh);
        // Clockwise is the front here. A mirrored model matrix reverses the winding on screen, and
        // without the swap culling would remove the near faces and show the far ones.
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
            // Attribute pointers capture the buffer bound when they are set, so the instance
            // buffer has to be bound first. The batch's start goes in as a byte offset, its first
            // instance times the instance size, because the draw call itself takes no first
            // instance. Locations 2 to 5 hold the matrix columns and 6 the colour, as in kMeshVS.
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
    // Back to the usual winding, in case the last batch was mirrored.
    glFrontFace(GL_CW);
    glBindVertexArray(0);
}

// Collects one flat disc for each BlobShadow and each shadow-casting mesh, then draws them all in
// a single instanced call. Discs that are faded out, without size or outside the frustum are
// dropped before upload.
void Renderer::Impl::DrawBlobs(const Mat4& viewProj, const Frustum& frustum, Renderer::Stats& stats) {
    RenderRegistry& reg = RenderRegistry::Get(engine);
    blobs.clear();
    auto add = [&](Vec3 pos, float ground, float diameter, float opacity, float fade) {
        float height = pos.y - ground;
        // k is 1 on or below the ground and falls to 0 at the fade height; a fade of zero or less
        // turns fading off. At height 1 with fade 4, k is 0.75, so an opacity of 0.4 becomes 0.3
        // and the radius is 0.9375 of its full size.
        float k = fade > 0 ? 1 - std::clamp(height / fade, 0.0f, 1.0f) : 1;
        if (k <= 0 || diameter <= 0 || opacity <= 0) return;
        // Shrinks a little as the object rises, as a real shadow softens.
        float radius = diameter * 0.5f * (0.75f + 0.25f * k);
        // Lifted slightly so the disc does not share its plane with the ground and flicker against
        // it.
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
        // A mirrored object has a negative scale, which would give negative extents and lose its
        // shadow, hence the abs. The wider of x and z sets the disc: extents of 2 by 1 give a
        // diameter of 2.3. Ground height is taken as 0 and the fade height as 4.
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
    // Undoes the overlay state, polygon offset included, so that the particle pass does not
    // inherit it.
    glDisable(GL_POLYGON_OFFSET_FILL);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glEnable(GL_CULL_FACE);
    glBindVertexArray(0);
}

// Gathers the particles of all effects into one buffer and draws them as camera-facing quads in
// one instanced call. They are drawn in registry order, with no sorting by distance.
void Renderer::Impl::DrawParticles(const Camera& cam, const Mat4& viewProj, Renderer::Stats& stats) {
    RenderRegistry& reg = RenderRegistry::Get(engine);
    particles.clear();
    for (ParticleEffect* fx : reg.particleEffects.items) {
        const bool streak = fx->stretched();
        for (const ParticleEffect::Particle& p : fx->particles()) {
            Color c = fx->ParticleColor(p);
            // An alpha this low is about one step of an 8-bit channel, so the particle would cost
            // fill for nothing visible.
            if (c.a <= 0.004f) continue;
            ParticleInstance inst;
            inst.center = Vec4(p.position, fx->ParticleSize(p));
            inst.color = c.vec();
            // The w part is how many seconds of travel the shader adds to each end of the quad: at
            // speed 5, 0.04 adds 0.2 units. Zero keeps the particle round.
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

// Builds one vertex list in three consecutive ranges: bolts, then texts that the scene can hide,
// then texts drawn over everything. A single upload serves up to three draws, which differ in
// texture, blending and depth test, so the order in which the ranges are appended must match the
// offsets used at the end.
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
            // The direction at a point runs from its previous to its next neighbour; the two ends
            // use the one neighbour they have. Crossing it with the line to the eye gives a
            // sideways vector that turns the ribbon toward the camera. Both segments meeting at a
            // point share that vector, so the ribbon has no gaps at its bends.
            Vec3 dir = pts[std::min(i + 1, pts.size() - 1)] - pts[i > 0 ? i - 1 : 0];
            Vec3 side = glm::cross(dir, eye - pts[i]);
            float len = glm::length(side);
            // The cross product vanishes where neighbouring points coincide or the bolt runs
            // straight at the eye; dividing by that length would put NaNs in the vertices, so a
            // fixed side stands in.
            sides[i] = len > 1e-6f ? side / len : Vec3(1, 0, 0);
        }
        Color glow = bolt->color;
        glow.a *= 0.5f * s;
        Color core = Lerp(bolt->color, Color::White(), 0.65f);
        core.a = bolt->color.a * s;
        for (int layer = 0; layer < 2; ++layer) {
            // Half widths: a thickness of 0.1 gives a glow 0.5 wide and a core 0.1 wide.
            float half = bolt->thickness * (layer == 0 ? 2.5f : 0.5f);
            uint32_t col = PackColor(layer == 0 ? glow : core);
            for (size_t i = 0; i + 1 < pts.size(); ++i) {
                Vec3 a = pts[i] - sides[i] * half, b = pts[i + 1] - sides[i + 1] * half;
                Vec3 c = pts[i + 1] + sides[i + 1] * half, d = pts[i] + sides[i] * half;
                // The v coordinate goes from 0 on one edge to 1 on the other, which is what
                // kWorldFS uses to fade across the width.
                quad(a, b, c, d, Vec2(0, 0), Vec2(1, 1), col);
            }
        }
    }
    const size_t boltVerts = worldVerts.size();

    // Texts: laid out in atlas pixels, then mapped onto the camera's right and up.
    size_t depthTextVerts = 0, overlayTextStart = 0;
    // Stays null when there are no texts or the font is not loaded; the bolts are then still drawn
    // and the text draws are skipped.
    Font* font = nullptr;
    if (!reg.worldTexts.items.empty()) {
        font = &Font::Default(engine);
        if (!font->loaded()) font = nullptr;
    }
    if (font) {
        const Vec3 right = ct->right(), up = ct->up();
        const float px = font->bakeSize();
        const float lineHeight = font->LineHeight(px);
        // The first pass takes the depth-tested texts and the second the others, which keeps each
        // kind in one unbroken range.
        for (int pass = 0; pass < 2; ++pass) {
            if (pass == 1) overlayTextStart = worldVerts.size();
            for (WorldText* t : reg.worldTexts.items) {
                if (t->depthTest != (pass == 0) || t->text.empty() || t->size <= 0) continue;
                // Scales layout pixels so that one line is size world units high. With a line
                // height of 40 and a size of 0.5, k is 0.0125 and a three-line text stands 1.5
                // units tall.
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
                    // The pivot is a fraction of the text: 0.5, 0.5 centres it on the origin.
                    // Horizontally it applies to each line's own width, so it also aligns the
                    // lines, 0 to the left and 1 to the right; vertically it applies to the whole
                    // block.
                    font->AppendLine(line, px, Vec2(-t->pivot.x * w, baseline - t->pivot.y * blockH), glyphs);
                    if (end == std::string::npos) break;
                    start = end + 1;
                    baseline += lineHeight;
                }
                auto emit = [&](Vec2 shift, const Color& color) {
                    uint32_t col = PackColor(color);
                    for (const Font::GlyphQuad& g : glyphs) {
                        Vec2 mn = g.min + shift, mx = g.max + shift;
                        // Layout y grows downward while the camera's up points upward, hence the
                        // minus.
                        auto at = [&](float x, float y) { return origin + (right * x - up * y) * k; };
                        quad(at(mn.x, mn.y), at(mx.x, mn.y), at(mx.x, mx.y), at(mn.x, mx.y), g.uv0, g.uv1,
                             col);
                    }
                };
                if (t->outlineColor.a > 0) {
                    const float o = px * 0.05f;
                    // The outline is the same glyphs drawn four times, shifted diagonally by a
                    // twentieth of the bake size. It must be emitted before the fill, which then
                    // covers its middle. Ten glyphs with an outline come to 5 x 10 x 6 = 300
                    // vertices.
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
        // Both blend modes here leave the target's alpha as it was, through the zero and one
        // factors.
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

// Draws the world into the default framebuffer, or into an offscreen one when the saturation
// effect has something to change; a saturation of 1 skips the extra copy. Every path ends with the
// default framebuffer bound. Without a camera it only clears.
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
    // glClear obeys the scissor box and the depth mask, so both are reset first or parts of the
    // old frame could survive.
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
    // Pixels covered by one unit at distance 1. A perspective camera with a 60 degree vertical
    // field of view has about 1.73 in that matrix cell, so a height of 960 gives about 831, and an
    // object ten units away gets a tenth of that per unit.
    lod.pixelsPerUnit = cam->projectionMatrix(1)[1][1] * static_cast<float>(height) * 0.5f;
    lod.level1Pixels = lodPixels[0];
    lod.level2Pixels = lodPixels[1];
    batcher.Build(RenderRegistry::Get(engine).meshRenderers.items, &frustum, &lod);
    DrawMeshes(*cam, viewProj, instancingFlag, stats);
    DrawBlobs(viewProj, frustum, stats);
    DrawParticles(*cam, viewProj, stats);
    DrawBoltsAndTexts(*cam, viewProj, stats);

    // The post triangle must cover every pixel: the default framebuffer's depth was not cleared
    // this frame when the scene went offscreen.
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
        // The triangle's corners come from gl_VertexID, so there are no attributes, but a core
        // profile still needs some vertex array bound to draw.
        glBindVertexArray(emptyVao);
        glDrawArrays(GL_TRIANGLES, 0, 3);
        ++stats.drawCalls;
        glBindVertexArray(0);
    }
}

// Draws the collected quads in their given order, so later ones cover earlier ones. Positions stay
// in the Draw2D's own screen units; the shader maps them to the viewport, and only the clip
// rectangles are converted to pixels here.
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
    // The index pattern is the same for any content, so it is rebuilt only when there are more
    // quads than ever before, at least doubling: 100 then 150 quads makes room for 200. Quad 1
    // gets 4 5 6 4 6 7. Indices are 32-bit because 16 bits would run out after 16384 quads.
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
        // The index buffer binding is stored in the bound vertex array, so the overlay's own must
        // be bound before the upload.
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
    // Runs one step past the end so that the last run is drawn too; the size check comes first and
    // keeps that step from reading a quad. Textures A A B are drawn at i = 2 and i = 3.
    for (size_t i = 1; i <= quads.size(); ++i) {
        if (i < quads.size() && quads[i].texture == quads[runStart].texture &&
            sameClip(quads[i].clip, quads[runStart].clip))
            continue;
        const Rect& clip = quads[runStart].clip;
        // Rounded outward so that a fractional clip does not cut off its edge pixels, then limited
        // to the viewport. An empty result skips the draw, yet the next run still starts at i.
        float x0 = std::max(0.0f, std::floor(clip.x * sx)), y0 = std::max(0.0f, std::floor(clip.y * sy));
        float x1 = std::min(static_cast<float>(width), std::ceil((clip.x + clip.w) * sx));
        float y1 = std::min(static_cast<float>(height), std::ceil((clip.y + clip.h) * sy));
        if (x1 > x0 && y1 > y0) {
            // Scissor boxes count from the bottom edge: with a height of 960, a clip from 100 to
            // 300 starts at 660 and is 200 high.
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

}  // namespace engine
