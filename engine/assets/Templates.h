#pragma once
// Object templates by file ("templates/Coin.json" under the content root), and copies of them. A template is
// loaded once and kept; copies are made with GameObject::Instantiate, so references inside the template follow
// the copy and configuration assets are shared by identity.
#include <string_view>

namespace engine {

class GameObject;
class Transform;
struct Vector3;
struct Quaternion;

class Templates {
public:
    /// The template root of `file` (".json" is added when the name has no extension), or null (logged).
    static GameObject* Load(std::string_view file);
    /// A copy of the template (named like it, with "(Clone)") under `parent` (or at the root of the active
    /// scene), keeping its local pose; null when the template cannot be loaded.
    static GameObject* Instantiate(std::string_view file, Transform* parent = nullptr);
    /// A copy of the template at a world pose.
    static GameObject* Instantiate(std::string_view file, const Vector3& position, const Quaternion& rotation,
                                   Transform* parent = nullptr);
};

}  // namespace engine
