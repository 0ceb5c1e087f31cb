/*
 * Boils the state of a running game down to one hash for comparing runs and a line of text for
 * people, both built in the same pass. The hash depends on the order of the Add calls, so
 * reordering, adding or dropping one makes hashes stored earlier stop matching.
 */
#include "app/RunDigest.h"

#include <cstring>
#include <sstream>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "game/core/GameController.h"
#include "game/core/GameManager.h"
#include "game/player/CharacterBase.h"
#include "game/skills/SkillData.h"
#include "game/waves/WaveController.h"

namespace app {
namespace {

// FNV-1a, 64 bits: fast, and the same on every machine.
struct Hasher {
    uint64_t h = 1469598103934665603ull;
    void Bytes(const void* p, size_t n) {
        const auto* b = static_cast<const unsigned char*>(p);
        for (size_t i = 0; i < n; ++i) {
            h ^= b[i];
            h *= 1099511628211ull;
        }
    }
    template <class T>
    void Add(const T& v) {
        // Hashes the value's raw bytes, so T should have no padding or pointers; 0.0 and -0.0
        // count as different.
        Bytes(&v, sizeof v);
    }
    // Preferred over the template for Vec3, so just the three coordinates are hashed.
    void Add(const engine::Vec3& v) {
        Add(v.x);
        Add(v.y);
        Add(v.z);
    }
};

}  // namespace

RunDigest RunDigest::Of(engine::Engine& e) {
    Hasher h;
    std::ostringstream s;
    h.Add(e.time.frameCount);
    h.Add(e.time.time);
    h.Add(static_cast<int>(game::GameManager::gameState));
    s << "frame " << e.time.frameCount << ", t " << e.time.time;
    game::GameController* gc = game::GameController::CachedInstance();
    if (gc && gc->characterBase) {
        const game::CharacterBase& c = *gc->characterBase;
        const engine::Vec3 p = c.playerSelf ? c.playerSelf->position() : c.transform()->position();
        h.Add(p);
        h.Add(c.currentHealth);
        h.Add(c.Level);
        s << ", character at (" << p.x << ", " << p.z << ") health " << c.currentHealth << " level "
          << c.Level;
    }
    if (const game::SkillData* data = game::SkillData::CachedInstance()) {
        // Iteration order enters the hash, so equal contents must be walked in the same order.
        for (const auto& [name, record] : data->dictSkillAvailable) {
            h.Add(static_cast<int>(name));
            // A null record hashes like level 0, its name included.
            h.Add(record ? record->level : 0);
        }
        for (const auto& [name, record] : data->dictPassiveAvailable) {
            h.Add(static_cast<int>(name));
            h.Add(record ? record->level : 0);
        }
    }
    if (game::WaveController* waves = game::WaveController::Instance()) {
        h.Add(waves->currentTime);
        int alive = 0;
        for (const auto& ref : waves->EnemyList) {
            // Empty references and inactive enemies add nothing.
            if (!ref || !ref->gameObject->activeInHierarchy()) continue;
            ++alive;
            h.Add(ref->position());
        }
        h.Add(alive);
        // The hash takes currentTime as it is; the text counts waves from 1.
        s << ", wave " << waves->currentTime + 1 << ", " << alive << " enemies";
    }
    return {h.h, s.str()};
}

}  // namespace app
