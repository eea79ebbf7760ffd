/*
 * Finds a template's root object in a content file and makes copies of it. Both Instantiate
 * overloads go through Load, which completes the path, has the asset database read the file and
 * picks the GameObject among its objects. A failed load gives null and no copy.
 */
#include "engine/assets/Templates.h"

#include <filesystem>
#include <string>

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/ContentSystem.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/data/FieldCodec.h"

namespace engine {

GameObject* Templates::Load(std::string_view file) {
    std::string path(file);
    // "templates/Coin" becomes "templates/Coin.json". Any dot in the last part counts as an
    // extension, so "Coin.v2" is left as it is.
    if (std::filesystem::path(path).extension().empty()) path += ".json";
    static const AssetMatch kTemplate{"GameObject", &field_detail::PickAsset<GameObject>};
    const auto& objects = ContentSystem::Get().Assets().LoadFile(path);
    auto* root = static_cast<GameObject*>(AssetDatabase::Pick(objects, kTemplate));
    // A file that could not be read was logged by the database already.
    if (!root && !objects.empty()) Debug::LogError("Content error in '" + path + "': the file is not a template.");
    return root;
}

GameObject* Templates::Instantiate(std::string_view file, Transform* parent) {
    GameObject* original = Load(file);
    if (!original) return nullptr;
    // The false keeps the template's local pose relative to `parent` rather than its world pose.
    return GameObject::Instantiate(*original, parent, false);
}

GameObject* Templates::Instantiate(std::string_view file, const Vector3& position, const Quaternion& rotation,
                                   Transform* parent) {
    GameObject* original = Load(file);
    if (!original) return nullptr;
    return GameObject::Instantiate(*original, position, rotation, parent);
}

}  // namespace engine
