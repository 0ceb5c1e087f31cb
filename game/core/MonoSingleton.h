#pragma once
#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"

namespace game {

// One live instance per concrete class, reached through Instance(). A class that does not
// override Awake registers itself when created; one that handles its own creation is found by
// the look-up on first use. A reloaded scene's new object replaces a destroyed cached one.
template <class T>
class MonoSingleton : public engine::Component {
public:
    static T* Instance() {
        if (!_instance) {
            engine::Engine* e = engine::Engine::Current();
            if (e) _instance.Reset(e->FindObjectOfType<T>());
        }
        return _instance.Get();
    }
    // Non-null only when an instance is cached and alive; does not search.
    static T* CachedInstance() { return _instance.Get(); }
    // For tests and scene resets: forget the cached instance.
    static void ClearInstance() { _instance.Reset(); }

    void Awake() override { _instance.Reset(static_cast<T*>(this)); }

protected:
    inline static engine::Ref<T> _instance;
};

}  // namespace game
