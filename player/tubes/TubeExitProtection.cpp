/*
 * Keeps a flat list of instance ids with the seconds each has left: a new exit replaces the
 * object's entry, and the countdown drops entries that run out.
 */
#include "player/tubes/TubeExitProtection.h"

namespace game {

void TubeExitProtection::RegisterExit(engine::GameObject* object, float protectionTime) {
    if (protectionTime <= 0 || !object) return;
    const int64_t id = object->GetInstanceID();
    for (auto it = _protectedObjects.rbegin(); it != _protectedObjects.rend(); ++it)
        if (it->first == id) {
            // A reverse iterator's base() points one element past it, so std::next(it).base() is
            // the forward iterator to the matched entry itself.
            _protectedObjects.erase(std::next(it).base());
            break;
        }
    _protectedObjects.emplace_back(id, protectionTime);
}

bool TubeExitProtection::IsProtected(const engine::GameObject* object) const {
    if (!object) return false;
    const int64_t id = object->GetInstanceID();
    for (const auto& [key, remaining] : _protectedObjects)
        if (key == id) return remaining > 0;
    return false;
}

void TubeExitProtection::Update(float deltaTime) {
    // Walking from the back keeps the indices still to be visited valid when an entry is erased.
    for (size_t i = _protectedObjects.size(); i-- > 0;) {
        const float remaining = _protectedObjects[i].second - deltaTime;
        if (remaining <= 0)
            _protectedObjects.erase(_protectedObjects.begin() + std::ptrdiff_t(i));
        else
            _protectedObjects[i].second = remaining;
    }
}

}  // namespace game
