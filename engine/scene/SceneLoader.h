#pragma once
// Builds game objects from scene and template documents:
//
//     {"objects": [
//         {"id": 1, "name": "Player", "active": true, "layer": "Player", "tag": "Player", "persistent": false,
//          "transform": {"position": [0, 1, 0], "rotation": [0, 90, 0], "scale": [1, 1, 1]},
//          "components": [{"type": "BikeController", "id": 2, "enabled": true,
//                          "fields": {"_rideHeight": 0.6, "_body": 3}}],
//          "children": [{"id": 3, "name": "Body"}]},
//         {"name": "Coin", "template": "templates/Coin.json", "transform": {"position": [4, 0, 0]},
//          "components": [{"type": "Coin", "fields": {"_value": 5}}]},
//         {"name": "Play", "rectTransform": {"anchorMin": [0.5, 0], "anchorMax": [0.5, 0], "pivot": [0.5, 0],
//                                            "anchoredPosition": [0, 40], "sizeDelta": [320, 120]},
//          "components": [{"type": "Image"}, {"type": "Button", "fields": {"onClick": [..]}}]}]}
//
// Every object and component is made first, then fields are read, so a field may name any local id of the file.
// A "template" object is a copy of that template's root (a file under the content root, or an asset reference)
// whose name, transform, activity and the fields of its listed components the entry overrides; its own local ids
// are not visible in the file. "persistent" roots of a scene survive later scene loads. "rotation" is Euler
// degrees [x, y, z] or a quaternion [x, y, z, w]; "layer" a number or a layer name. An object with a
// "rectTransform" (anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta, offsetMin, offsetMax), or with a UI
// component, gets a rectangle transform as it is built. Problems are logged with
// the file, object and component names and the load goes on with defaults.
#include <string>

#include "engine/data/Json.h"

namespace engine {

class GameObject;
class LoadContext;
class Scene;
class Transform;

class SceneLoader {
public:
    /// Builds the objects of a scene document as roots of `scene`, which must be the scene being built (the
    /// scene manager's builder) or the active scene. False when the document is not a scene document.
    static bool BuildScene(const Json& document, Scene& scene, LoadContext& context);
    /// Builds the one root object of a template document under `parent`; `fallbackName` names a root without a
    /// "name". Null (logged) when the document has no root object.
    static GameObject* BuildTemplate(const Json& document, Transform& parent, LoadContext& context,
                                     const std::string& fallbackName);
};

}  // namespace engine
