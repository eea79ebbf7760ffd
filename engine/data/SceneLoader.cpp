/*
 * Turns a parsed JSON document into live game objects, either the roots of a scene or one template
 * placed under a given parent. Both entry points check the document, let a Builder create the tree
 * with its components, and then call ApplyFields to read the component fields that were queued on
 * the way. The queue points into the JSON and into the builder's path strings, so both must stay
 * alive until that second pass is over. Content mistakes are reported at the LoadContext's current
 * location, and building goes on with what is still usable.
 */
#include "engine/data/SceneLoader.h"

#include <deque>
#include <filesystem>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/ContentSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/data/FieldCodec.h"
#include "engine/data/LoadContext.h"

namespace engine {
namespace {

// The match is exact and case-sensitive: "Layer" is reported as unknown where "layer" is accepted.
bool OneOf(const std::string& key, std::initializer_list<const char*> names) {
    for (const char* n : names)
        if (key == n) return true;
    return false;
}

// Builds the objects of one document: every object and component first, then their fields.
class Builder {
public:
    Builder(LoadContext& context, Scene& scene) : context_(context), scene_(scene) {}

    // Creates one object and then, depth first, its children. Returns null when the spec is not a
    // JSON object. If a template cannot be loaded, an empty object takes its place, so the id,
    // components and children of the spec still apply. `sceneRoot` decides whether "persistent" is
    // accepted.
    GameObject* Build(const Json& spec, Transform* parent, const std::string& parentPath, bool sceneRoot) {
        // Stays empty when a template is given, so that the name can come from the template:
        // {"template": "crate"} takes the name of the object in crate.json, while {} becomes
        // "GameObject".
        const std::string fallback = spec.is_object() && !spec.contains("template") ? "GameObject" : "";
        if (!spec.is_object()) {
            context_.SetLocation(parentPath.empty() ? "" : "under '" + parentPath + "'");
            context_.Error("an object is written as {\"name\": .., ...}, not " + spec.dump());
            return nullptr;
        }
        std::string name = fallback;
        if (auto it = spec.find("name"); it != spec.end()) {
            if (it->is_string()) name = it->get<std::string>();
        }
        GameObject* go = nullptr;
        bool fromTemplate = false;
        const std::string shown = name.empty() ? "(template)" : name;
        // Queued fields point at this string, and child builds append to paths_ while the
        // reference is still in use.
        std::string& path = paths_.emplace_back(parentPath.empty() ? shown : parentPath + "/" + shown);
        context_.SetObject(&path);
        if (auto it = spec.find("name"); it != spec.end() && !it->is_string())
            context_.Error("\"name\" is a text; the object keeps the name '" + name + "'");
        for (auto it = spec.begin(); it != spec.end(); ++it)
            if (!OneOf(it.key(), {"id", "name", "active", "layer", "tag", "persistent", "transform", "components",
                                  "children", "template"}))
                context_.Error("unknown member '" + it.key() + "' is ignored");

        if (auto it = spec.find("template"); it != spec.end()) {
            go = Instance(*it, parent);
            fromTemplate = go != nullptr;
            if (go && name.empty()) name = go->GetName();
            if (name.empty()) name = "GameObject";
            // Rewritten in place, so pointers already handed out see the final text:
            // "Level/(template)" becomes "Level/Crate".
            path = parentPath.empty() ? name : parentPath + "/" + name;
        }
        if (!go) {
            // A child goes into its parent's scene rather than into scene_.
            Scene& scene = parent ? *parent->GetGameObject()->GetScene() : scene_;
            go = GameObject::Create(name, scene);
            if (parent) go->GetTransform()->SetParent(parent, false);
        }
        go->SetName(name);
        if (auto it = spec.find("id"); it != spec.end()) context_.AddLocal(*it, go);
        // ReadState and ReadTransform report errors without setting a location, so they run before
        // ReadComponents, which moves the context on to single components.
        ReadState(spec, *go, sceneRoot);
        if (auto it = spec.find("transform"); it != spec.end()) ReadTransform(*it, *go->GetTransform());
        if (auto it = spec.find("components"); it != spec.end()) ReadComponents(*it, *go, path, fromTemplate);
        if (auto it = spec.find("children"); it != spec.end()) {
            if (!it->is_array()) {
                // ReadComponents may have left the context on a component, but this error belongs
                // to the object.
                context_.SetObject(&path);
                context_.Error("\"children\" is a list of objects");
            } else {
                // These children are added beside those a template brought along; they are not
                // matched with them by name.
                for (const Json& child : *it)
                    Build(child, go->GetTransform(), path, false);
            }
        }
        return go;
    }

    // Second pass: the fields, once every object and component of the file exists.
    void ApplyFields() {
        // Components were queued parent before child and in list order, and their fields are
        // applied in that order.
        for (const Pending& p : pending_) {
            Component* c = p.component.Get();
            // The Ref gives null if the component is gone by now; its fields are then dropped
            // without an error.
            if (!c) continue;
            context_.SetObject(p.path, &p.type->Name());
            if (void* self = p.type->Cast(*c)) context_.ReadFields(*p.type, self, *p.fields);
        }
        pending_.clear();
        for (auto& ref : persistent_)
            if (GameObject* go = ref.Get()) GameObject::DontDestroyOnLoad(go);
        persistent_.clear();
        // Later errors must not be attributed to the last component handled here.
        context_.SetLocation({});
    }

private:
    // One component whose fields are still unread. The Ref notices destruction; the plain pointers
    // lead to the registered type, into the JSON and into paths_, and own nothing.
    struct Pending {
        Ref<Component> component;
        const SerializedType* type;
        const Json* fields;
        const std::string* path;
    };

    // Returns a copy of the template, or null once the reason has been reported. A text is a file
    // to load, an object is an asset reference that the context resolves.
    GameObject* Instance(const Json& spec, Transform* parent) {
        static const AssetMatch kTemplate{"GameObject", &field_detail::PickAsset<GameObject>};
        GameObject* original = nullptr;
        std::string error;
        if (spec.is_string()) {
            std::string file = spec.get<std::string>();
            // "props/crate" becomes "props/crate.json"; "props/crate.v2" already has an extension
            // and is left as it is.
            if (std::filesystem::path(file).extension().empty()) file += ".json";
            std::string why;
            const auto& objects = ContentSystem::Get().Assets().LoadFile(file, &why);
            original = static_cast<GameObject*>(AssetDatabase::Pick(objects, kTemplate));
            if (!original)
                error = objects.empty() ? "the template '" + file + "' could not be loaded: " + why
                                        : "'" + file + "' holds no template";
        } else if (spec.is_object()) {
            original = static_cast<GameObject*>(context_.FindAsset(spec, kTemplate, error));
        } else {
            error = "\"template\" is a file under the content root or an asset reference";
        }
        if (!original) {
            context_.Error(error + "; an empty object stands in");
            return nullptr;
        }
        GameObject* copy = GameObject::Instantiate(*original, parent, false);
        // Build reads this name back when the spec gives none, so the copy has to carry the
        // template's own.
        copy->SetName(original->GetName());
        return copy;
    }

    // Absent members change nothing, so a template copy keeps what the template gave it.
    void ReadState(const Json& spec, GameObject& go, bool sceneRoot) {
        if (auto it = spec.find("layer"); it != spec.end()) {
            // Kinds that cannot be a layer leave -1, so 2.5 or true fails the same range check as
            // 32.
            int layer = -1;
            if (it->is_string())
                layer = GameObject::NameToLayer(it->get<std::string>());
            else if (it->is_number_integer())
                layer = it->get<int>();
            if (layer < 0 || layer > 31)
                context_.Error("\"layer\" " + it->dump() + " is not a layer; it stays Default");
            else
                go.SetLayer(layer);
        }
        if (auto it = spec.find("tag"); it != spec.end()) {
            if (it->is_string())
                go.SetTag(it->get<std::string>());
            else
                context_.Error("\"tag\" is a text");
        }
        if (auto it = spec.find("active"); it != spec.end()) {
            if (it->is_boolean())
                go.SetActive(it->get<bool>());
            else
                context_.Error("\"active\" is true or false; the object stays active");
        }
        // Objects are only collected here and marked in ApplyFields. False is accepted on any
        // object, true only on scene roots.
        if (auto it = spec.find("persistent"); it != spec.end()) {
            if (!it->is_boolean())
                context_.Error("\"persistent\" is true or false");
            else if (it->get<bool>() && !sceneRoot)
                context_.Error("only root objects of a scene can be persistent");
            else if (it->get<bool>())
                persistent_.emplace_back(&go);
        }
    }

    // Members are independent: a bad one is reported and the others still apply. Each starts from
    // the current local value, which is set again only after a successful read.
    void ReadTransform(const Json& spec, Transform& t) {
        if (!spec.is_object()) {
            context_.Error("\"transform\" is an object with \"position\", \"rotation\" and \"scale\"");
            return;
        }
        for (auto it = spec.begin(); it != spec.end(); ++it) {
            // A fresh reader for each member keeps one error from being reported again for the
            // next.
            FieldReader reader;
            const std::string& key = it.key();
            if (key == "position") {
                Vector3 v = t.GetLocalPosition();
                if (FieldCodec<Vector3>::Read(it.value(), v, reader)) t.SetLocalPosition(v);
            } else if (key == "rotation") {
                Quaternion q = t.GetLocalRotation();
                if (FieldCodec<Quaternion>::Read(it.value(), q, reader)) t.SetLocalRotation(q);
            } else if (key == "scale") {
                Vector3 v = t.GetLocalScale();
                // A single number scales evenly: 2 gives (2, 2, 2).
                if (it.value().is_number()) {
                    float s = it.value().get<float>();
                    t.SetLocalScale(Vector3(s, s, s));
                } else if (FieldCodec<Vector3>::Read(it.value(), v, reader)) {
                    t.SetLocalScale(v);
                }
            } else {
                reader.Fail("unknown member");
            }
            if (!reader.error.empty())
                context_.Error("transform '" + key + "': " + reader.error + "; it keeps its default");
        }
    }

    // Adds the listed components, or overrides those a template copy already has. A bad entry is
    // skipped without stopping the rest. Ids and "enabled" take effect here, while fields are only
    // queued.
    void ReadComponents(const Json& list, GameObject& go, const std::string& path, bool fromTemplate) {
        if (!list.is_array()) {
            context_.SetObject(&path);
            context_.Error("\"components\" is a list");
            return;
        }
        std::unordered_map<std::type_index, int> matched;  // template components already overridden, per type
        for (const Json& spec : list) {
            context_.SetObject(&path);
            if (!spec.is_object() || !spec.contains("type") || !spec["type"].is_string()) {
                context_.Error("a component is written as {\"type\": .., \"fields\": {..}}, not " + spec.dump());
                continue;
            }
            const std::string& typeName = spec["type"].get_ref<const std::string&>();
            const SerializedType* type = ComponentRegistry::Find(typeName);
            if (type)
                context_.SetObject(&path, &type->Name());
            else
                context_.SetLocation("object '" + path + "', component '" + typeName + "'");
            for (auto it = spec.begin(); it != spec.end(); ++it)
                if (!OneOf(it.key(), {"type", "id", "enabled", "fields"}))
                    context_.Error("unknown member '" + it.key() + "' is ignored");
            // Tested before the lookup result, so the entry gets this message whether or not the
            // type is registered.
            if (typeName == "Transform") {
                context_.Error("the transform is written as the object's \"transform\"; the entry is left out");
                continue;
            }
            if (!type || type->Kind() != SerializedKind::Component) {
                context_.Error("unknown component type '" + typeName + "'; the component is left out");
                continue;
            }
            Component* c = nullptr;
            if (fromTemplate) {
                // The n-th entry of a type overrides the n-th component of that type. With one
                // Light in the template and two Light entries, the first has skip 0 and takes the
                // existing Light; the second has skip 1, finds no other and adds one. Types are
                // compared exactly, so an entry for a base type does not match a derived
                // component.
                int skip = matched[type->Type()]++;
                for (Component* existing : go.GetComponents())
                    if (std::type_index(typeid(*existing)) == type->Type() && skip-- == 0) {
                        c = existing;
                        break;
                    }
            }
            if (!c) c = type->AddTo(go);
            if (!c) {
                context_.Error("'" + typeName + "' cannot be added (it is abstract); the component is left out");
                continue;
            }
            // Ids are registered in the first pass, before any field is read.
            if (auto it = spec.find("id"); it != spec.end()) context_.AddLocal(*it, c);
            if (auto it = spec.find("enabled"); it != spec.end()) {
                if (it->is_boolean())
                    c->SetEnabled(it->get<bool>());
                else
                    context_.Error("\"enabled\" is true or false; the component stays enabled");
            }
            if (auto it = spec.find("fields"); it != spec.end())
                pending_.push_back({Ref<Component>(c), type, &*it, &path});
        }
    }

    LoadContext& context_;
    Scene& scene_;
    std::vector<Pending> pending_;
    std::vector<Ref<GameObject>> persistent_;
    std::deque<std::string> paths_;  // object paths for messages; a deque keeps their addresses
};

// Only a missing or non-list "objects" rejects the document; other members are reported and passed
// over.
bool CheckDocument(const Json& document, LoadContext& context) {
    if (!document.is_object() || !document.contains("objects") || !document["objects"].is_array()) {
        context.Error("the file is not a scene or template: it needs a list \"objects\"");
        return false;
    }
    for (auto it = document.begin(); it != document.end(); ++it)
        if (it.key() != "objects") context.Error("unknown member '" + it.key() + "' is ignored");
    return true;
}

}  // namespace

// Returns false only when CheckDocument rejects the document. Errors in single objects go to the
// context and the result is still true.
bool SceneLoader::BuildScene(const Json& document, Scene& scene, LoadContext& context) {
    if (!CheckDocument(document, context)) return false;
    Builder builder(context, scene);
    for (const Json& spec : document["objects"])
        builder.Build(spec, nullptr, "", true);
    builder.ApplyFields();
    // Taken after ApplyFields, so that anything the field pass adds is included.
    ContentSystem::Get().Assets().KeepForRun(context.TakeCreated());
    return true;
}

// Builds the first object under `parent`, in the parent's scene. Returns null for a rejected
// document or an empty list. The object does not count as a scene root, so "persistent": true is
// refused.
GameObject* SceneLoader::BuildTemplate(const Json& document, Transform& parent, LoadContext& context,
                                       const std::string& fallbackName) {
    if (!CheckDocument(document, context)) return nullptr;
    const Json& objects = document["objects"];
    if (objects.empty()) {
        context.Error("a template has one root object; this one has none");
        return nullptr;
    }
    if (objects.size() > 1) context.Error("a template has one root object; the others are left out");
    const Json* root = &objects[0];
    Json named;
    // The document is const, so the fallback name goes into a copy. A root with its own "template"
    // is left alone, because Build takes the name from there. `named` is declared outside this
    // block since queued fields may point into it until ApplyFields has run.
    if (root->is_object() && !root->contains("name") && !root->contains("template")) {
        named = *root;
        named["name"] = fallbackName;
        root = &named;
    }
    Builder builder(context, *parent.GetGameObject()->GetScene());
    GameObject* go = builder.Build(*root, &parent, "", false);
    builder.ApplyFields();
    return go;
}

}  // namespace engine
