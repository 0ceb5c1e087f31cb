/*
 * Fills a scene with a fixed load of moving figures for the renderer to draw. Build sets up the
 * camera, light, ground and decorations, then calls BuildRig for each figure, and nearly
 * everything visible is made through Part. Each figure gets a Walker, which moves its root and
 * swings its limbs every frame. Placement and targets come from the engine's own random generator,
 * so the order of creation decides which figure gets which draws.
 */
#include "app/CrowdScene.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/render/BlobShadow.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"

namespace app {
namespace {

using namespace engine;

// Half extents around the origin: figures start and pick targets within 44 by 68 units.
constexpr float kArenaX = 22, kArenaZ = 34;

const Color kBodies[] = {Color::FromRGB(235, 80, 70), Color::FromRGB(120, 90, 220),
                         Color::FromRGB(250, 180, 50), Color::FromRGB(70, 190, 120),
                         Color::FromRGB(60, 160, 230)};
const Color kDark = Color::FromRGB(60, 55, 75);
const Color kEye = Color::FromRGB(250, 250, 245);

// Wanders between random points and swings its limbs, as an enemy's walk cycle would.
class Walker : public Component {
public:
    // Update uses these pointers unchecked, so BuildRig must fill all five before the first frame.
    // Limbs 0 and 1 are the arms, 2 and 3 the legs.
    Transform* limbs[4] = {};
    Transform* body = nullptr;
    Vec3 target{0, 0, 0};
    float speed = 2.5f;
    float phase = 0;

    void Update() override {
        const float dt = engine().time.deltaTime;
        Transform* t = transform();
        Vec3 pos = t->position();
        Vec3 to = target - pos;
        to.y = 0;
        // Close enough counts as arrived. Returning here also keeps normalize away from a vector
        // of almost no length, and the limbs hold still for that one frame.
        if (glm::length(to) < 0.5f) {
            target =
                Vec3(engine().random.Range(-kArenaX, kArenaX), 0, engine().random.Range(-kArenaZ, kArenaZ));
            return;
        }
        Vec3 dir = glm::normalize(to);
        // The turn is capped at 360 degrees a second, so 6 degrees in a step of 1/60 s, while the
        // walk heads straight for the target at once.
        t->SetPositionAndRotation(pos + dir * speed * dt,
                                  math::RotateTowards(t->rotation(), math::LookRotation(dir), 360 * dt));
        // At 8 radians a second a full swing takes about 0.79 s. Each arm moves with the leg on
        // the other side: limbs 0 and 3 together, 1 and 2 against them.
        phase += dt * 8;
        float swing = std::sin(phase) * 35;
        limbs[0]->SetLocalEulerAngles(Vec3(swing, 0, 0));
        limbs[1]->SetLocalEulerAngles(Vec3(-swing, 0, 0));
        limbs[2]->SetLocalEulerAngles(Vec3(-swing, 0, 0));
        limbs[3]->SetLocalEulerAngles(Vec3(swing, 0, 0));
        // The absolute value gives two bobs per swing, one for each stride, between 1.05 and 1.13.
        // The 1.05 must agree with the torso's height in BuildRig, or the body jumps on the first
        // step.
        body->SetLocalPosition(Vec3(0, 1.05f + std::abs(std::sin(phase)) * 0.08f, 0));
    }
};

MeshRenderer* Part(Engine& e, Transform* parent, MeshShape shape, Color color, Vec3 localPos) {
    GameObject* go = e.CreateGameObject("part", parent);
    go->transform.SetLocalPosition(localPos);
    auto* r = go->AddComponent<MeshRenderer>();
    r->mesh = shape;
    r->material.color = color;
    return r;
}

void BuildRig(Engine& e, int index) {
    GameObject* root = e.CreateGameObject("enemy");
    root->transform.SetPosition(
        Vec3(e.random.Range(-kArenaX, kArenaX), 0, e.random.Range(-kArenaZ, kArenaZ)));
    root->AddComponent<BlobShadow>()->size = 1.4f;
    auto* walker = root->AddComponent<Walker>();
    // A target at its own position makes the first Update count as an arrival and draw a real one.
    walker->target = root->transform.position();
    // Shifts each figure's stride by 0.37 radians so that neighbours in the list do not march in
    // step.
    walker->phase = static_cast<float>(index) * 0.37f;
    const Color body = kBodies[index % 5];
    // Body: torso, belly, head, two eyes, a pack.
    Transform* torso =
        &Part(e, &root->transform, MeshShape::Box(Vec3(0.8f, 0.7f, 0.5f)), body, Vec3(0, 1.05f, 0))
             ->gameObject->transform;
    // Hung on the torso, these parts follow its bob; the limbs hang on the root and do not. Front
    // is +z, where the eyes are and where LookRotation points the figure.
    Part(e, torso, MeshShape::Box(Vec3(0.6f, 0.3f, 0.45f)), kDark, Vec3(0, -0.4f, 0));
    Part(e, torso, MeshShape::Sphere(0.32f, 8), body, Vec3(0, 0.6f, 0));
    Part(e, torso, MeshShape::Sphere(0.08f, 6), kEye, Vec3(-0.12f, 0.65f, 0.28f));
    Part(e, torso, MeshShape::Sphere(0.08f, 6), kEye, Vec3(0.12f, 0.65f, 0.28f));
    Part(e, torso, MeshShape::Box(Vec3(0.5f, 0.45f, 0.2f)), kDark, Vec3(0, 0.05f, -0.33f));
    // Limbs swing from shoulders and hips; each carries a capsule and a hand or foot.
    Transform* limbs[4];
    const Vec3 joints[4] = {{-0.5f, 1.3f, 0}, {0.5f, 1.3f, 0}, {-0.2f, 0.6f, 0}, {0.2f, 0.6f, 0}};
    for (int i = 0; i < 4; ++i) {
        GameObject* joint = e.CreateGameObject("joint", &root->transform);
        joint->transform.SetLocalPosition(joints[i]);
        limbs[i] = &joint->transform;
        // Centred 0.3 below the joint, so that turning the joint swings the limb from its upper
        // end.
        Part(e, limbs[i], MeshShape::Capsule(0.11f, 0.6f, 6), i < 2 ? body : kDark, Vec3(0, -0.3f, 0));
    }
    // Only the legs get an end piece, which makes 6 body parts, 4 capsules and 2 feet: the 12 of
    // kPartsPerRig.
    for (int i = 2; i < 4; ++i)
        Part(e, limbs[i], MeshShape::Box(Vec3(0.2f, 0.12f, 0.3f)), kDark, Vec3(0, -0.58f, 0.05f));
    for (int i = 0; i < 4; ++i) walker->limbs[i] = limbs[i];
    walker->body = torso;
}

}  // namespace

int CrowdScene::Build(Engine& e) {
    GameObject* cam = e.CreateGameObject("camera");
    cam->AddComponent<Camera>()->fieldOfView = 55;
    cam->transform.SetPosition(Vec3(0, 48, -44));
    cam->transform.LookAt(Vec3(0, 0, 4));
    GameObject* sun = e.CreateGameObject("sun");
    sun->AddComponent<Light>();
    sun->transform.SetEulerAngles(Vec3(55, 30, 0));

    Part(e, nullptr, MeshShape::Plane(140, 140, 1), Color::FromRGB(130, 200, 100), Vec3(0, 0, 0));
    const MeshShape decor[] = {MeshShape::Cylinder(0.8f, 0.6f, 6), MeshShape::Cone(0.9f, 2.2f, 6),
                               MeshShape::Box(Vec3(1, 1, 1)), MeshShape::Sphere(0.7f, 6)};
    const Color decorColors[] = {Color::FromRGB(150, 150, 165), Color::FromRGB(60, 150, 80),
                                 Color::FromRGB(180, 140, 90)};
    for (int i = 0; i < kDecorations; ++i) {
        Vec3 p(e.random.Range(-30.0f, 30.0f), 0.5f, e.random.Range(-40.0f, 50.0f));
        Part(e, nullptr, decor[i % 4], decorColors[i % 3], p);
    }
    for (int i = 0; i < kRigs; ++i) BuildRig(e, i);
    // Worked out from the constants, 1 + 100 + 300 * 12 = 3701, so a part added to BuildRig needs
    // kPartsPerRig raised with it. The blob shadows are not counted.
    return 1 + kDecorations + kRigs * kPartsPerRig;
}

}  // namespace app
