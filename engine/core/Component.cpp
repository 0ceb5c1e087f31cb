/*
 * Forwards a component's requests to the engine, which carries out the enabling, idling and
 * sequence work; the engine is reached through gameObject, so that must be set first.
 */
#include "engine/core/Component.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace engine {

Component::~Component() { ExpireHandles(); }

Engine& Component::engine() const { return gameObject->engine(); }

void Component::SetEnabled(bool on) { engine().SetComponentEnabled(this, on); }

void Component::SetIdle(bool idle) {
    // Repeating the current setting costs no engine call.
    if (idle_ == idle) return;
    engine().SetComponentIdle(this, idle);
}

bool Component::isActiveAndEnabled() const { return enabled_ && gameObject->activeInHierarchy(); }

SequenceHandle Component::StartCoroutine(Sequence sequence) {
    // An inactive object gets a logged error and a default handle; the sequence is dropped, not
    // queued for later.
    if (!gameObject->activeInHierarchy()) {
        Log::Error("Coroutine couldn't be started because the game object '" + gameObject->name + "' is inactive");
        return {};
    }
    return engine().sequences.Start(this, std::move(sequence));
}

void Component::StopCoroutine(SequenceHandle handle) { engine().sequences.Stop(handle); }

void Component::StopAllCoroutines() { engine().sequences.StopAllOwnedBy(this); }

}  // namespace engine
