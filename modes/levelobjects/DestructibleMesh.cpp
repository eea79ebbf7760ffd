/*
 * Swaps the intact object for its pieces, pushes them apart and schedules the hiding of the whole
 * prop, skipping each reference that is not set.
 */
#include "modes/levelobjects/DestructibleMesh.h"

namespace game {

FW_REGISTER_COMPONENT(DestructibleMesh, FW_FIELD(_mesh), FW_FIELD(_brokenMesh), FW_FIELD(_brokenPartsRigidbodies),
                      FW_FIELD(_force), FW_FIELD(_explosionRadius), FW_FIELD(_explosionPosition), FW_FIELD(_particle),
                      FW_METHOD(Destruct))

void DestructibleMesh::Destruct() {
    if (engine::GameObject* mesh = _mesh.Get()) mesh->SetActive(false);
    // The pieces are switched on before the loop below pushes them, as they may be children of
    // this object.
    if (engine::GameObject* broken = _brokenMesh.Get()) broken->SetActive(true);
    const engine::Transform* origin = _explosionPosition.Get();
    // Without an explosion point the prop's own position is the centre.
    const engine::Vector3 at = origin ? origin->GetPosition() : GetTransform()->GetPosition();
    for (const engine::Ref<engine::Rigidbody>& piece : _brokenPartsRigidbodies)
        if (engine::Rigidbody* body = piece.Get()) body->AddExplosionForce(_force, at, _explosionRadius);
    if (engine::ParticleSystem* particle = _particle.Get()) particle->Play();
    engine::GameObject* self = GetGameObject();
    // The delayed call checks this reference, since the object may be gone by then.
    const engine::Ref<engine::GameObject> object(self);
    Invoke(
        "hide",
        [object] {
            if (engine::GameObject* go = object.Get()) go->SetActive(false);
        },
        HIDE_DELAY);
}

}  // namespace game
