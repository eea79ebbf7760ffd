#pragma once
// Configuration assets, templates, sprites and texts by resource path: the files under content/resources, named
// without their extension ("Skins/Bike/BikeSkins" is content/resources/Skins/Bike/BikeSkins.json). Every load of
// one asset gives the same object, kept for the run.
#include <string_view>
#include <vector>

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/ContentSystem.h"
#include "engine/core/TypeName.h"
#include "engine/data/FieldCodec.h"

namespace engine {

class Resources {
public:
    /// The asset at `path` that is a T (for a component type, the component on a template's root), or null when
    /// there is none. A file that exists but cannot be read is logged once.
    template <class T = Object>
    static T* Load(std::string_view path) {
        return static_cast<T*>(ContentSystem::Get().Assets().LoadResource(path, MatchOf<T>()));
    }
    /// Every asset that is a T in the folder `folder` and its subfolders, ordered by path ("" for all).
    template <class T = Object>
    static std::vector<T*> LoadAll(std::string_view folder) {
        std::vector<T*> out;
        for (Object* o : ContentSystem::Get().Assets().LoadAllResources(folder, MatchOf<T>()))
            out.push_back(static_cast<T*>(o));
        return out;
    }

private:
    template <class T>
    static AssetMatch MatchOf() {
        return AssetMatch{TypeName<T>(), &field_detail::PickAsset<T>};
    }
};

}  // namespace engine
