/*
 * Builds the arena floor and the catalogue of decoration pieces, then hands both to the object
 * that scatters them. A piece is a list of primitive shapes wrapped in an engine template, which
 * makes real objects when it is instantiated. The catalogue is made once, on first use, and its
 * lists hold plain pointers into a store of templates. The floor is one collider with three
 * overlapping looks, one per map. The arena builder joins these inside one construction scope, so
 * the scatterer has its lists and looks before it starts work.
 */
#include "game/content/ArenaGround.h"

#include <deque>
#include <string>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/MeshRenderer.h"
#include "game/core/DecoMap.h"
#include "game/core/RotateOb.h"

namespace game::content {

namespace {

using engine::Color;
using engine::MeshShape;
using engine::Vec3;

// One primitive of a decoration piece, placed relative to the piece's foot point.
struct Shape {
    MeshShape mesh;
    Color colour;
    // Offset of the mesh's middle, not its base, so a trunk 1.6 tall sits at y 0.8 to reach from
    // the ground to 1.6.
    Vec3 position{0, 0, 0};
    Vec3 euler{0, 0, 0};
    bool spins = false;  // turns about the vertical without end
};

// Templates are handed out by address, so they live in a container that never moves them.
std::deque<engine::Template>& Store() {
    // Created on the first call, which happens while Make is still filling the lists, so at exit
    // it is destroyed after the lists that point into it.
    static std::deque<engine::Template> store;
    return store;
}

// Wraps a shape list in a template and returns its address. The name and shapes are copied into
// the builder, so it can run many times, long after the arguments are gone. Each run makes an
// empty root at the foot point with the shapes as children, so moving the root carries the whole
// piece.
const engine::Template* Piece(std::string name, std::vector<Shape> shapes) {
    Store().push_back(engine::Template{name, [name, shapes](engine::Transform* parent) {
                                           // Looked up at build time rather than stored, so an
                                           // engine must be current whenever a piece is
                                           // instantiated.
                                           engine::Engine& e = *engine::Engine::Current();
                                           engine::GameObject* root = e.CreateGameObject(name, parent);
                                           for (const Shape& s : shapes) {
                                               engine::GameObject* go = e.CreateGameObject(name + "Part", &root->transform);
                                               go->transform.SetLocalPosition(s.position);
                                               go->transform.SetLocalEulerAngles(s.euler);
                                               auto* r = go->AddComponent<engine::MeshRenderer>();
                                               r->mesh = s.mesh;
                                               r->material.color = s.colour;
                                               if (s.spins) go->AddComponent<game::RotateOb>();
                                           }
                                           return root;
                                       }});
    return &Store().back();
}

const Color kWood = Color::FromRGB(133, 94, 60);
const Color kDarkWood = Color::FromRGB(96, 66, 44);
const Color kLeaf = Color::FromRGB(86, 160, 70);
const Color kGrass = Color::FromRGB(110, 180, 80);
const Color kStraw = Color::FromRGB(226, 196, 102);
const Color kStone = Color::FromRGB(150, 150, 156);
const Color kDarkStone = Color::FromRGB(104, 100, 104);
const Color kRust = Color::FromRGB(150, 90, 60);
const Color kBlossom = Color::FromRGB(244, 170, 200);
const Color kTempleRed = Color::FromRGB(196, 52, 44);

// Running this again would add a second set of templates to the store, so it is reached through
// Decorations alone.
DecorationTemplates Make() {
    DecorationTemplates d;
    // Map 1. Heights are worked out from the ground up: the hay bale has radius 0.6 and is rolled
    // 90 degrees onto its side, so its middle sits at 0.6. The weathervane's pole ends at 2.4 and
    // its turning arm starts just above, at 2.41.
    d.decoMap1 = {
        Piece("HayBale", {{MeshShape::Cylinder(0.6f, 1.2f, 10), kStraw, {0, 0.6f, 0}, {0, 0, 90}}}),
        Piece("Fence", {{MeshShape::Box({0.12f, 1.0f, 0.12f}), kWood, {-1, 0.5f, 0}},
                        {MeshShape::Box({0.12f, 1.0f, 0.12f}), kWood, {1, 0.5f, 0}},
                        {MeshShape::Box({2.2f, 0.1f, 0.08f}), kWood, {0, 0.35f, 0}},
                        {MeshShape::Box({2.2f, 0.1f, 0.08f}), kWood, {0, 0.75f, 0}}}),
        Piece("FarmTree", {{MeshShape::Cylinder(0.2f, 1.6f, 6), kDarkWood, {0, 0.8f, 0}},
                           {MeshShape::Sphere(1.1f, 7), kLeaf, {0, 2.2f, 0}}}),
        Piece("Pumpkin", {{MeshShape::Sphere(0.4f, 8), Color::FromRGB(235, 130, 40), {0, 0.35f, 0}},
                          {MeshShape::Cylinder(0.05f, 0.2f, 5), kLeaf, {0, 0.8f, 0}}}),
        Piece("Weathervane", {{MeshShape::Cylinder(0.06f, 2.4f, 6), kDarkStone, {0, 1.2f, 0}},
                              {MeshShape::Box({0.9f, 0.08f, 0.15f}), kRust, {0, 2.45f, 0}, {0, 0, 0}, true}}),
    };
    d.Grass = {
        Piece("GrassTuft", {{MeshShape::Cone(0.08f, 0.45f, 4), kGrass, {0, 0.22f, 0}},
                            {MeshShape::Cone(0.07f, 0.35f, 4), kGrass, {0.12f, 0.17f, 0.05f}, {0, 0, -15}},
                            {MeshShape::Cone(0.07f, 0.38f, 4), kGrass, {-0.1f, 0.19f, -0.06f}, {0, 0, 15}}}),
        Piece("Flowers", {{MeshShape::Cylinder(0.02f, 0.3f, 4), kGrass, {0, 0.15f, 0}},
                          {MeshShape::Sphere(0.08f, 6), Color::FromRGB(250, 230, 90), {0, 0.32f, 0}},
                          {MeshShape::Cylinder(0.02f, 0.25f, 4), kGrass, {0.15f, 0.12f, 0}},
                          {MeshShape::Sphere(0.07f, 6), Color::FromRGB(240, 120, 160), {0.15f, 0.27f, 0}}}),
    };
    // Map 2. The boulder has radius 1 with its middle at 0.6, so 0.4 of it is sunk in the ground.
    // Cart wheels are turned 90 degrees about X so that they face sideways, and the rails rest on
    // the sleepers' top at 0.08.
    d.decoMap2 = {
        Piece("Boulder", {{MeshShape::Sphere(1.0f, 6), kStone, {0, 0.6f, 0}, {0, 0, 10}}}),
        Piece("MineCart", {{MeshShape::Box({1.2f, 0.6f, 0.8f}), kRust, {0, 0.55f, 0}},
                           {MeshShape::Cylinder(0.18f, 0.08f, 8), kDarkStone, {-0.4f, 0.18f, 0.42f}, {90, 0, 0}},
                           {MeshShape::Cylinder(0.18f, 0.08f, 8), kDarkStone, {0.4f, 0.18f, 0.42f}, {90, 0, 0}},
                           {MeshShape::Cylinder(0.18f, 0.08f, 8), kDarkStone, {-0.4f, 0.18f, -0.42f}, {90, 0, 0}},
                           {MeshShape::Cylinder(0.18f, 0.08f, 8), kDarkStone, {0.4f, 0.18f, -0.42f}, {90, 0, 0}}}),
        Piece("Crystals", {{MeshShape::Cone(0.25f, 1.2f, 5), Color::FromRGB(150, 110, 230), {0, 0.6f, 0}},
                           {MeshShape::Cone(0.18f, 0.8f, 5), Color::FromRGB(110, 170, 240), {0.3f, 0.35f, 0.1f}, {0, 0, -25}},
                           {MeshShape::Cone(0.15f, 0.7f, 5), Color::FromRGB(150, 110, 230), {-0.25f, 0.3f, -0.1f}, {10, 0, 25}}}),
        Piece("MineLamp", {{MeshShape::Cylinder(0.07f, 2.0f, 6), kDarkWood, {0, 1.0f, 0}},
                           {MeshShape::Sphere(0.18f, 6), Color::FromRGB(255, 214, 120), {0, 2.1f, 0}}}),
        Piece("RailPiece", {{MeshShape::Box({0.08f, 0.08f, 2.4f}), kDarkStone, {-0.45f, 0.12f, 0}},
                            {MeshShape::Box({0.08f, 0.08f, 2.4f}), kDarkStone, {0.45f, 0.12f, 0}},
                            {MeshShape::Box({1.2f, 0.08f, 0.2f}), kDarkWood, {0, 0.04f, -0.8f}},
                            {MeshShape::Box({1.2f, 0.08f, 0.2f}), kDarkWood, {0, 0.04f, 0}},
                            {MeshShape::Box({1.2f, 0.08f, 0.2f}), kDarkWood, {0, 0.04f, 0.8f}}}),
    };
    d.Grass2 = {
        Piece("Pebbles", {{MeshShape::Sphere(0.15f, 5), kDarkStone, {0, 0.08f, 0}},
                          {MeshShape::Sphere(0.1f, 5), kStone, {0.2f, 0.05f, 0.1f}},
                          {MeshShape::Sphere(0.12f, 5), kStone, {-0.15f, 0.06f, -0.12f}}}),
        Piece("DryTuft", {{MeshShape::Cone(0.08f, 0.4f, 4), Color::FromRGB(180, 160, 90), {0, 0.2f, 0}},
                          {MeshShape::Cone(0.07f, 0.3f, 4), Color::FromRGB(160, 140, 80), {0.1f, 0.15f, 0}, {0, 0, -20}}}),
    };
    d.decoMap3 = {
        Piece("SakuraTree", {{MeshShape::Cylinder(0.22f, 1.8f, 6), kDarkWood, {0, 0.9f, 0}},
                             {MeshShape::Sphere(1.0f, 7), kBlossom, {0, 2.3f, 0}},
                             {MeshShape::Sphere(0.7f, 7), kBlossom, {0.7f, 2.0f, 0.2f}},
                             {MeshShape::Sphere(0.6f, 7), kBlossom, {-0.6f, 2.1f, -0.3f}}}),
        Piece("StoneLantern", {{MeshShape::Box({0.5f, 0.2f, 0.5f}), kStone, {0, 0.1f, 0}},
                               {MeshShape::Cylinder(0.12f, 0.7f, 6), kStone, {0, 0.55f, 0}},
                               {MeshShape::Box({0.45f, 0.35f, 0.45f}), kStone, {0, 1.05f, 0}},
                               {MeshShape::Cone(0.45f, 0.3f, 4), kDarkStone, {0, 1.38f, 0}, {0, 45, 0}}}),
        Piece("ToriiGate", {{MeshShape::Cylinder(0.15f, 3.0f, 8), kTempleRed, {-1.2f, 1.5f, 0}},
                            {MeshShape::Cylinder(0.15f, 3.0f, 8), kTempleRed, {1.2f, 1.5f, 0}},
                            {MeshShape::Box({3.4f, 0.22f, 0.3f}), kTempleRed, {0, 3.0f, 0}},
                            {MeshShape::Box({2.8f, 0.15f, 0.22f}), kTempleRed, {0, 2.5f, 0}}}),
        Piece("Bamboo", {{MeshShape::Cylinder(0.07f, 3.0f, 6), kLeaf, {0, 1.5f, 0}},
                         {MeshShape::Cylinder(0.06f, 2.6f, 6), kLeaf, {0.25f, 1.3f, 0.1f}},
                         {MeshShape::Cylinder(0.06f, 2.2f, 6), kLeaf, {-0.2f, 1.1f, -0.15f}}}),
        Piece("PondStone", {{MeshShape::Sphere(0.5f, 6), kDarkStone, {0, 0.2f, 0}}}),
    };
    // The statue's plinth ends at 0.4, where the body begins, so changing one height means
    // shifting whatever stands on it.
    d.Statues = {
        Piece("Scarecrow", {{MeshShape::Cylinder(0.06f, 2.2f, 6), kWood, {0, 1.1f, 0}},
                            {MeshShape::Box({1.4f, 0.08f, 0.08f}), kWood, {0, 1.6f, 0}},
                            {MeshShape::Box({0.5f, 0.6f, 0.25f}), Color::FromRGB(120, 140, 90), {0, 1.45f, 0}},
                            {MeshShape::Sphere(0.22f, 6), Color::FromRGB(210, 190, 140), {0, 2.0f, 0}},
                            {MeshShape::Cone(0.35f, 0.3f, 6), kStraw, {0, 2.3f, 0}}}),
        Piece("StoneStatue", {{MeshShape::Box({1.0f, 0.4f, 1.0f}), kDarkStone, {0, 0.2f, 0}},
                              {MeshShape::Capsule(0.3f, 1.4f, 6), kStone, {0, 1.1f, 0}},
                              {MeshShape::Sphere(0.25f, 6), kStone, {0, 2.0f, 0}}}),
    };
    return d;
}

}  // namespace

const DecorationTemplates& Decorations() {
    // Initialised once, even if two threads make the first call together; later calls return the
    // same lists and pointers.
    static const DecorationTemplates d = Make();
    return d;
}

// Returns the object that carries the collider, with the three looks as its children. The looks
// share one height and none is switched off here, so they overlap until whoever receives them
// picks one.
engine::GameObject* BuildArenaGround(engine::Engine& e, std::vector<engine::GameObject*>* looks, engine::Transform* parent) {
    engine::GameObject* ground = e.CreateGameObject("Ground", parent);
    ground->SetLayer(kGroundLayer);
    auto* box = ground->AddComponent<engine::BoxCollider>();
    box->SetSize({2 * kGroundHalfSize, 1, 2 * kGroundHalfSize});
    // The box is 1 thick, so lowering its middle by half puts the top at exactly y = 0.
    box->SetCenter({0, -0.5f, 0});
    // Indexed by map together with `patches`: entry 0 of both belongs to Map1Ground, so the two
    // arrays must keep the same order.
    const Color colours[] = {Color::FromRGB(124, 176, 84), Color::FromRGB(150, 128, 100), Color::FromRGB(176, 196, 150)};
    // Each map's floor is a patchwork of a lighter and a darker shade (fields, worn rock, raked
    // gravel), so running reads as running even where no decoration stands.
    const Color patches[] = {Color::FromRGB(112, 164, 74), Color::FromRGB(136, 116, 90), Color::FromRGB(164, 184, 140)};
    constexpr float kPatch = 8;
    // 200 / 8 gives 25 cells a side. The cast drops a remainder, so a patch size of 12 would give
    // 16 cells covering 192 and leave a bare strip along the +X and +Z edges.
    const int cells = static_cast<int>(2 * kGroundHalfSize / kPatch);
    for (int i = 0; i < 3; ++i) {
        engine::GameObject* look = e.CreateGameObject("Map" + std::to_string(i + 1) + "Ground", &ground->transform);
        auto* r = look->AddComponent<engine::MeshRenderer>();
        r->mesh = MeshShape::Plane(2 * kGroundHalfSize, 2 * kGroundHalfSize, 20);
        r->material.color = colours[i];
        for (int x = 0; x < cells; ++x)
            for (int z = 0; z < cells; ++z) {
                // Keeps the cells whose indices add up to an even number, like one colour of a
                // chessboard: 313 of the 625. The rest show the base colour.
                if ((x + z) % 2) continue;
                engine::GameObject* patch = e.CreateGameObject("Patch", &look->transform);
                // Cell 0 has its middle at -100 + 0.5 * 8 = -96 and cell 24 at 96, so the patches
                // reach the floor's edges exactly. The lift of 0.01 keeps a patch from flickering
                // against the plane under it.
                patch->transform.SetLocalPosition(
                    {-kGroundHalfSize + (x + 0.5f) * kPatch, 0.01f, -kGroundHalfSize + (z + 0.5f) * kPatch});
                auto* pr = patch->AddComponent<engine::MeshRenderer>();
                pr->mesh = MeshShape::Plane(kPatch, kPatch, 1);
                pr->material.color = patches[i];
                pr->castShadow = false;
            }
        // Appended in map order without clearing, so the caller should pass an empty vector if
        // index 0 is to mean map 1.
        if (looks) looks->push_back(look);
    }
    return ground;
}

DecoMap* BuildArena(engine::Engine& e, engine::Transform* parent) {
    // The scatterer dresses the arena when it is created, so it must be filled in first.
    engine::Engine::ConstructionScope scope(e);
    std::vector<engine::GameObject*> looks;
    BuildArenaGround(e, &looks, parent);
    auto* deco = e.CreateGameObject("DecoMap", parent)->AddComponent<DecoMap>();
    const DecorationTemplates& t = Decorations();
    // These lists point into the store, which lasts until the program ends; the scatterer must not
    // delete the templates.
    deco->decoMap1 = t.decoMap1;
    deco->decoMap2 = t.decoMap2;
    deco->decoMap3 = t.decoMap3;
    deco->Grass = t.Grass;
    deco->Grass2 = t.Grass2;
    deco->Statues = t.Statues;
    deco->mapObs = looks;
    // The scope closes as the function returns, so a new field the scatterer needs at start-up has
    // to be set above this line.
    return deco;
}

}  // namespace game::content
