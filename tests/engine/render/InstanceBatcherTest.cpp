/*
 * Checks how mesh renderers become instanced draw batches, and how the camera maps between world
 * and screen. Renderers register with the engine, and InstanceBatcher::Build reads that list,
 * drops what is off or outside the frustum, picks a mesh level by size on screen, and groups the
 * rest by mesh, material and mirroring. Each batch is a range, first and count, into one shared
 * instance array. The results describe the scene as it was at the last Build, so each change is
 * followed by another.
 */
#include <gtest/gtest.h>

#include <map>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/Frustum.h"
#include "engine/render/InstanceBatcher.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderRegistry.h"

using namespace engine;

namespace {

const Material kRed{Color(1, 0, 0), Color::Black(), true};
const Material kBlue{Color(0, 0, 1), Color::Black(), true};
// The alpha of 0.5 is what makes this material see-through and sends its batch to the end.
const Material kGhost{Color(1, 1, 1, 0.5f), Color::Black(), true};

// Gives each test its own engine, so its renderer list holds nothing but what Add put there.
struct RenderBatchTest : ::testing::Test {
    Engine e;
    MeshRenderer* Add(MeshShape shape, Material m, Vec3 pos) {
        GameObject* go = e.CreateGameObject("part");
        go->transform.SetPosition(pos);
        auto* r = go->AddComponent<MeshRenderer>();
        r->mesh = shape;
        r->material = m;
        return r;
    }
    // Without a frustum nothing is culled. Each call starts from a new batcher; tests about
    // rebuilding keep their own instead.
    InstanceBatcher Build(const Frustum* f = nullptr) {
        InstanceBatcher b;
        b.Build(RenderRegistry::Get(e).meshRenderers.items, f);
        return b;
    }
    // Comparing mesh pointers is enough because Mesh::Shared gives one mesh per shape. The result
    // points into the batcher's own list, so use it before the next Build; it is null if nothing
    // matches. Mirroring is not compared, so the first of two mirrored twins would be returned.
    static const InstanceBatcher::Batch* Find(const InstanceBatcher& b, const MeshShape& s, const Material& m) {
        for (auto& batch : b.batches())
            if (batch.mesh == Mesh::Shared(s) && batch.material == m) return &batch;
        return nullptr;
    }
};

}  // namespace

TEST_F(RenderBatchTest, GroupsVisibleRenderersByMeshAndMaterial) {
    const MeshShape box = MeshShape::Box(), sphere = MeshShape::Sphere(0.5f, 8);
    for (int i = 0; i < 3; ++i) Add(box, kRed, Vec3(i, 0, 0));
    Add(box, kBlue, Vec3(0, 1, 0));
    Add(sphere, kRed, Vec3(0, 2, 0));
    Add(box, kBlue, Vec3(0, 3, 0));
    // Two ways to be switched off: the component here, the whole object on the next line. Neither
    // may be drawn.
    Add(box, kRed, Vec3(9, 9, 9))->SetEnabled(false);
    Add(box, kRed, Vec3(8, 8, 8))->gameObject->SetActive(false);
    Add(box, kGhost, Vec3(0, 4, 0));
    Add(box, kRed, Vec3(4, 0, 0));

    InstanceBatcher b = Build();
    // Ten renderers were added and two are off, leaving eight instances: red boxes 4, blue boxes
    // 2, red sphere 1, ghost box 1.
    ASSERT_EQ(b.batches().size(), 4u);
    EXPECT_EQ(b.instances().size(), 8u);
    const auto* red = Find(b, box, kRed);
    ASSERT_NE(red, nullptr);
    EXPECT_EQ(red->count, 4);
    EXPECT_EQ(Find(b, box, kBlue)->count, 2);
    EXPECT_EQ(Find(b, sphere, kRed)->count, 1);
    // See-through parts are drawn after everything solid.
    EXPECT_TRUE(b.batches().back().transparent);
    EXPECT_EQ(b.batches().back().material, kGhost);

    // A batch's instances are contiguous and carry their renderer's matrix and colour.
    float xs = 0;
    // Column 3 of the matrix is the position. Summing x checks that the right four boxes are here
    // without relying on their order; a switched-off box would add 8 or 9.
    for (int i = red->first; i < red->first + red->count; ++i) {
        const auto& inst = b.instances()[static_cast<size_t>(i)];
        EXPECT_EQ(inst.color, Vec4(1, 0, 0, 1));
        EXPECT_EQ(inst.model[3].y, 0);
        xs += inst.model[3].x;
    }
    EXPECT_EQ(xs, 0 + 1 + 2 + 4);
}

TEST_F(RenderBatchTest, ChangedMaterialOrMeshMovesARendererToItsNewBatch) {
    MeshRenderer* a = Add(MeshShape::Box(), kRed, Vec3(0, 0, 0));
    Add(MeshShape::Box(), kRed, Vec3(1, 0, 0));
    // One batcher is kept through all the builds, so leftovers from an earlier scene would show up
    // as extra batches.
    InstanceBatcher b;
    b.Build(RenderRegistry::Get(e).meshRenderers.items);
    ASSERT_EQ(b.batches().size(), 1u);

    // Emissive colour is part of the material, so a change to it alone splits the pair into two
    // batches.
    a->material.emissive = Color(1, 1, 1);  // a hit flash
    b.Build(RenderRegistry::Get(e).meshRenderers.items);
    ASSERT_EQ(b.batches().size(), 2u);
    a->material = kRed;
    a->mesh = MeshShape::Capsule(0.3f, 1, 8);
    b.Build(RenderRegistry::Get(e).meshRenderers.items);
    ASSERT_EQ(b.batches().size(), 2u);
    EXPECT_NE(Find(b, MeshShape::Capsule(0.3f, 1, 8), kRed), nullptr);
    a->mesh = MeshShape::Box();
    b.Build(RenderRegistry::Get(e).meshRenderers.items);
    ASSERT_EQ(b.batches().size(), 1u);
    EXPECT_EQ(b.batches()[0].count, 2);

    // A mirrored part winds the other way round, so it cannot share the call.
    a->transform()->SetLocalScale(Vec3(-1, 1, 1));
    b.Build(RenderRegistry::Get(e).meshRenderers.items);
    ASSERT_EQ(b.batches().size(), 2u);
    EXPECT_NE(b.batches()[0].mirrored, b.batches()[1].mirrored);
}

TEST_F(RenderBatchTest, CullsWhatTheCameraCannotSee) {
    GameObject* camGo = e.CreateGameObject("camera");
    auto* cam = camGo->AddComponent<Camera>();
    camGo->transform.SetPosition(Vec3(0, 0, -10));  // looking down +Z at the origin
    Add(MeshShape::Box(), kRed, Vec3(0, 0, 0));
    Add(MeshShape::Box(), kRed, Vec3(0, 0, -20));   // behind
    Add(MeshShape::Box(), kRed, Vec3(200, 0, 0));   // far to the side
    Add(MeshShape::Box(), kRed, Vec3(0, 0, 600));   // past the far plane
    // Culling by the centre alone would drop this one; the bounds have to grow with the scale.
    MeshRenderer* big = Add(MeshShape::Box(), kRed, Vec3(12, 0, 0));
    big->transform()->SetLocalScale(Vec3(20, 20, 20));  // its near edge reaches into view

    // Projection times view takes world positions to clip space, so the planes come out in world
    // space. The aspect is width over height, 0.5625 for this upright screen.
    Frustum f = Frustum::FromMatrix(cam->projectionMatrix(540.0f / 960.0f) * cam->viewMatrix());
    InstanceBatcher b = Build(&f);
    EXPECT_EQ(b.instances().size(), 2u);
    // Of the five boxes, the one at the origin and the big one stay.
    EXPECT_EQ(b.culledCount(), 3);
}

TEST_F(RenderBatchTest, PartsFewPixelsAcrossUseCoarserMeshes) {
    const MeshShape head = MeshShape::Sphere(0.3f, 10);
    Add(head, kRed, Vec3(0, 0, 2));
    Add(head, kRed, Vec3(0, 0, 24));
    Add(head, kRed, Vec3(0, 0, 300));
    Add(MeshShape::Box(), kRed, Vec3(0, 0, 300));
    InstanceBatcher::LodView view;
    view.eye = Vec3(0, 0, 0);
    view.pixelsPerUnit = 800;  // a 0.3 radius: 120 px at 2, 10 at 24, under 1 at 300
    InstanceBatcher b;
    // The frustum is null, so distance changes only the choice of mesh and even the part at 300 is
    // kept.
    b.Build(RenderRegistry::Get(e).meshRenderers.items, nullptr, &view);
    const Mesh* full = Mesh::Shared(head);
    ASSERT_EQ(b.batches().size(), 4u);
    // The depth identifies each sphere, as batch order is not part of the check. Whole numbers
    // like these are exact as floats, so they work as keys.
    std::map<float, const Mesh*> sphereAt;
    for (const auto& batch : b.batches()) {
        ASSERT_EQ(batch.count, 1);
        const float z = b.instances()[static_cast<size_t>(batch.first)].model[3].z;
        // The box is as far off as the smallest sphere yet keeps its full mesh.
        if (batch.mesh->shape.kind == MeshKind::Box)
            EXPECT_EQ(batch.mesh, Mesh::Shared(MeshShape::Box()));
        else
            sphereAt[z] = batch.mesh;
    }
    EXPECT_EQ(sphereAt[2], full);
    EXPECT_EQ(sphereAt[24], full->Lod(1));
    EXPECT_EQ(sphereAt[300], full->Lod(2));
    view.level2Pixels = 0;  // level 2 off: the small ones fall back to level 1
    b.Build(RenderRegistry::Get(e).meshRenderers.items, nullptr, &view);
    // The spheres at 24 and 300 now share level 1 and so one batch, beside the near sphere and the
    // box.
    EXPECT_EQ(b.batches().size(), 3u);
}

TEST(RenderCameraTest, ProjectsForwardToTheScreenCentreAndRightToTheRight) {
    Engine e;
    GameObject* go = e.CreateGameObject("camera");
    auto* cam = go->AddComponent<Camera>();
    go->transform.SetPosition(Vec3(0, 5, -5));
    go->transform.LookAt(Vec3(0, 0, 0));
    const Vec2 screen(540, 960);
    Vec3 centre = cam->WorldToScreenPoint(Vec3(0, 0, 0), screen);
    EXPECT_NEAR(centre.x, 270, 0.01);
    EXPECT_NEAR(centre.y, 480, 0.01);
    // z is the depth in world units, not a 0 to 1 value: from (0, 5, -5) to the origin it is the
    // root of 25 + 25, about 7.07.
    EXPECT_NEAR(centre.z, std::sqrt(50.0f), 1e-3);
    EXPECT_GT(cam->WorldToScreenPoint(Vec3(1, 0, 0), screen).x, 270);   // +X is screen right
    // Screen y grows downwards, so a higher point has a smaller y.
    EXPECT_LT(cam->WorldToScreenPoint(Vec3(0, 1, 0), screen).y, 480);   // +Y is screen up
    EXPECT_LT(cam->WorldToScreenPoint(Vec3(0, 0, -20), screen).z, 0);   // behind the camera

    Vec3 origin, dir;
    cam->ScreenPointToRay(Vec2(270, 480), screen, origin, dir);
    // A cross product near zero only shows that the ray is parallel to the view direction; the dot
    // product on the next line rules out the opposite way.
    EXPECT_NEAR(glm::length(glm::cross(dir, glm::normalize(Vec3(0, -5, 5)))), 0, 1e-4);
    EXPECT_GT(glm::dot(dir, Vec3(0, -1, 1)), 0);
    EXPECT_EQ(Camera::main(e), cam);
}
