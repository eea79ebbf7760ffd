/*
 * Turns a parsed scene or template document into game objects in two passes. Builder::Build walks
 * the object tree, creating or instantiating each object, setting its state and transform and
 * adding its components, while it registers ids and queues every "fields" entry. ApplyFields then
 * reads the queued fields, so a reference may point to something written later in the file. The
 * queue holds pointers into the document and into the builder's stored paths, so both must live
 * until ApplyFields has run. Mistakes are reported through the LoadContext, and the build goes on
 * with what is left.
 */
#include "engine/scene/SceneLoader.h"

#include <algorithm>
#include <deque>
#include <filesystem>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/ContentSystem.h"
#include "engine/assets/LoadContext.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/data/FieldCodec.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIBehaviour.h"

namespace engine {
namespace {

// The members of an object entry, found in one pass over it.
struct ObjectMembers {
    // These point into the document and own nothing. Null means that the entry does not have the
    // member, which is different from a member with a bad value; Build and its helpers check the
    // values.
    const Json* id = nullptr;
    const Json* name = nullptr;
    const Json* active = nullptr;
    const Json* layer = nullptr;
    const Json* tag = nullptr;
    const Json* persistent = nullptr;
    const Json* transform = nullptr;
    const Json* rectTransform = nullptr;
    const Json* components = nullptr;
    const Json* children = nullptr;
    const Json* templateSpec = nullptr;

    // False for a member that an object entry does not have.
    bool Take(const std::string& key, const Json& value) {
        const Json** slot = nullptr;
        // Switching on the length leaves at most two comparisons for a key. A new member must go
        // under the case of its own length, such as 13 for "rectTransform", or it is reported as
        // unknown.
        switch (key.size()) {
            case 2:
                if (key == "id") slot = &id;
                break;
            case 3:
                if (key == "tag") slot = &tag;
                break;
            case 4:
                if (key == "name") slot = &name;
                break;
            case 5:
                if (key == "layer") slot = &layer;
                break;
            case 6:
                if (key == "active") slot = &active;
                break;
            case 8:
                if (key == "children")
                    slot = &children;
                else if (key == "template")
                    slot = &templateSpec;
                break;
            case 9:
                if (key == "transform") slot = &transform;
                break;
            case 10:
                if (key == "components")
                    slot = &components;
                else if (key == "persistent")
                    slot = &persistent;
                break;
            case 13:
                if (key == "rectTransform") slot = &rectTransform;
                break;
            default:
                break;
        }
        if (!slot) return false;
        *slot = &value;
        return true;
    }
};

// Builds the objects of one document: every object and component first, then their fields.
class Builder {
public:
    // Keeps references only, so the context and the scene must outlive the builder. The scene is
    // used for objects without a parent; the others go into their parent's scene.
    Builder(LoadContext& context, Scene& scene) : context_(context), scene_(scene) {}

    // First pass for one entry and everything below it, parents before children. Gives null when
    // the entry is not a JSON object. `parentPath` is empty for a root, and `sceneRoot` is true
    // only for the top objects of a scene, which are the ones that may be persistent.
    GameObject* Build(const Json& spec, Transform* parent, const std::string& parentPath, bool sceneRoot) {
        if (!spec.is_object()) {
            // There is no name to report yet, so the message points to the parent instead.
            context_.SetLocation(parentPath.empty() ? "" : "under '" + parentPath + "'");
            context_.Error("an object is written as {\"name\": .., ...}, not " + spec.dump());
            return nullptr;
        }
        ObjectMembers m;
        std::vector<const std::string*> unknown;
        // Unknown keys are collected and reported later, because the object's name may come after
        // them and the messages need its path.
        for (auto it = spec.begin(); it != spec.end(); ++it)
            if (!m.Take(it.key(), it.value())) unknown.push_back(&it.key());
        // A template entry starts without a name, so that the template's own name can be used if
        // the entry gives none.
        std::string name = m.templateSpec ? "" : "GameObject";
        if (m.name && m.name->is_string()) name = m.name->get<std::string>();
        GameObject* go = nullptr;
        bool fromTemplate = false;
        const std::string shown = name.empty() ? "(template)" : name;
        // Kept in the deque because the context and the queued fields hold pointers to this
        // string. The recursion below adds more paths while `path` is still in use, and adding at
        // the end of a deque does not move existing elements. A "Flag" below "Root" is stored as
        // "Root/Flag".
        std::string& path = paths_.emplace_back(parentPath.empty() ? shown : parentPath + "/" + shown);
        context_.SetObject(&path);
        if (m.name && !m.name->is_string())
            context_.Error("\"name\" is a text; the object keeps the name '" + shown + "'");
        for (const std::string* key : unknown)
            context_.Error("unknown member '" + *key + "' is ignored");

        if (m.templateSpec) {
            // Null when the template cannot be had. The entry is then built as a plain new object
            // below, with its own members still applied.
            go = Instance(*m.templateSpec, parent);
            fromTemplate = go != nullptr;
            // The name is the entry's own, else the template's, else "GameObject".
            if (go && name.empty()) name = go->GetName();
            if (name.empty()) name = "GameObject";
            // Replaces the "(template)" placeholder in the same string, since its address has
            // already been handed to the context.
            path = parentPath.empty() ? name : parentPath + "/" + name;
        }
        if (!go) {
            // An object with a parent always joins the parent's scene, whatever scene the builder
            // was given.
            Scene& scene = parent ? *parent->GetGameObject()->GetScene() : scene_;
            go = GameObject::Create(name, scene);
            if (parent) go->GetTransform()->SetParent(parent, false);
        }
        // `name` is moved from here and must not be used further down; `path` still holds it.
        go->SetName(std::move(name));
        // The id is registered in the first pass, so fields read in the second can refer to this
        // object wherever it stands in the file.
        if (m.id) context_.AddLocal(*m.id, go);
        ReadState(m, *go, sceneRoot);
        if (m.transform) ReadTransform(*m.transform, *go->GetTransform());
        // Must come before the check for a rectangle, which looks at the components the object has
        // by then, those of a template included.
        if (m.components) ReadComponents(*m.components, *go, path, fromTemplate);
        // UI objects get their rectangle now, so references to it resolve and children lay out inside it.
        if (m.rectTransform || NeedsRect(*go)) {
            RectTransform* rect = RectTransform::Ensure(*go);
            // A new object's layout is what its file says: an anchored position it leaves out is 0. Taking it from
            // the transform's origin would shift the object by the offset of a parent's pivot from its centre.
            if (!fromTemplate && !(m.transform && m.transform->is_object() && m.transform->contains("position")))
                rect->SetAnchoredPosition(Vector2(0, 0));
            if (m.rectTransform) {
                // ReadComponents leaves the message location at its last component, so it is set
                // back to the object. The same goes for "children" below.
                context_.SetObject(&path);
                ReadRectTransform(*m.rectTransform, *rect);
            }
        }
        if (m.children) {
            if (!m.children->is_array()) {
                context_.SetObject(&path);
                context_.Error("\"children\" is a list of objects");
            } else {
                for (const Json& child : *m.children)
                    Build(child, go->GetTransform(), path, false);
            }
        }
        return go;
    }

    // Second pass: the fields, once every object and component of the file exists.
    void ApplyFields() {
        // The queue is in build order: an object's components as listed, then those of its
        // children.
        for (const Pending& p : pending_) {
            // The component may have been destroyed since it was queued, for example by what
            // reading another component's fields set off. Its fields are then skipped.
            Component* c = p.component.Get();
            if (!c) continue;
            context_.SetObject(p.path, &p.type->Name());
            // ReadFields works on an untyped pointer, so Cast has to supply the address that
            // belongs to this type. When it gives null, nothing is read.
            if (void* self = p.type->Cast(*c)) context_.ReadFields(*p.type, self, *p.fields);
        }
        pending_.clear();
        // Roots are made persistent last, when their whole subtree exists and its fields have been
        // read.
        for (auto& ref : persistent_)
            if (GameObject* go = ref.Get()) GameObject::DontDestroyOnLoad(go);
        persistent_.clear();
        // The context outlives this builder, so it must not go on pointing at a path stored here.
        context_.SetLocation({});
    }

private:
    // The fields of one component, waiting for the second pass. `fields` points into the document
    // and `path` into paths_; neither is a copy.
    struct Pending {
        Ref<Component> component;
        const SerializedType* type;
        const Json* fields;
        const std::string* path;
    };

    // Finds the template and copies it under `parent`. A text is a file path and an object is an
    // asset reference as in any field. On failure it logs the reason once and gives null.
    GameObject* Instance(const Json& spec, Transform* parent) {
        static const AssetMatch kTemplate{"GameObject", &field_detail::PickAsset<GameObject>};
        GameObject* original = nullptr;
        std::string error;
        if (spec.is_string()) {
            std::string file = spec.get<std::string>();
            // "props/Barrel" becomes "props/Barrel.json", while a path that already has an
            // extension is left as written.
            if (std::filesystem::path(file).extension().empty()) file += ".json";
            std::string why;
            const auto& objects = ContentSystem::Get().Assets().LoadFile(file, &why);
            // The cast relies on kTemplate, which lets Pick choose only a GameObject.
            original = static_cast<GameObject*>(AssetDatabase::Pick(objects, kTemplate));
            // An empty list means that the file did not load, and `why` tells the reason. A list
            // with objects but no match means that the file loaded and is something else.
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
        // Gives the copy exactly the template's name, which Build reads back when the entry has
        // none.
        copy->SetName(original->GetName());
        return copy;
    }

    // Members that are left out change nothing, so a template copy keeps its own layer, tag and
    // active state.
    void ReadState(const ObjectMembers& m, GameObject& go, bool sceneRoot) {
        if (const Json* layer = m.layer) {
            // Starts outside the valid range, so a value that is neither a text nor a whole
            // number, such as 2.5, ends in the error below. Layers run from 0 to 31.
            int value = -1;
            if (layer->is_string())
                value = GameObject::NameToLayer(layer->get_ref<const std::string&>());
            else if (layer->is_number_integer())
                value = layer->get<int>();
            if (value < 0 || value > 31)
                context_.Error("\"layer\" " + layer->dump() + " is not a layer; it stays Default");
            else
                go.SetLayer(value);
        }
        if (const Json* tag = m.tag) {
            if (tag->is_string())
                go.SetTag(tag->get<std::string>());
            else
                context_.Error("\"tag\" is a text");
        }
        // Applied before the entry's components are added, so those of an inactive object are
        // added while it is already inactive.
        if (const Json* active = m.active) {
            if (active->is_boolean())
                go.SetActive(active->get<bool>());
            else
                context_.Error("\"active\" is true or false; the object stays active");
        }
        if (const Json* persistent = m.persistent) {
            if (!persistent->is_boolean())
                context_.Error("\"persistent\" is true or false");
            else if (persistent->get<bool>() && !sceneRoot)
                context_.Error("only root objects of a scene can be persistent");
            else if (persistent->get<bool>())
                persistent_.emplace_back(&go);
        }
    }

    // Members that are left out keep the current value: the default for a new object, or the
    // template's value for a copy.
    void ReadTransform(const Json& spec, Transform& t) {
        if (!spec.is_object()) {
            context_.Error("\"transform\" is an object with \"position\", \"rotation\" and \"scale\"");
            return;
        }
        for (auto it = spec.begin(); it != spec.end(); ++it) {
            // A new reader for each member, so an error from one key is not reported again for the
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

    // The cast also accepts classes derived from UIBehaviour, so no list of UI component types is
    // needed.
    static bool NeedsRect(const GameObject& go) {
        for (Component* c : go.GetComponents())
            if (dynamic_cast<UIBehaviour*>(c)) return true;
        return false;
    }

    // The layout values are applied in the original engine's order whatever the file's order: anchors and pivot
    // first, then the size and position they are measured from, then offsets (which change both).
    void ReadRectTransform(const Json& spec, RectTransform& rt) {
        if (!spec.is_object()) {
            context_.Error(
                "\"rectTransform\" is an object with \"anchorMin\", \"anchorMax\", \"pivot\", "
                "\"anchoredPosition\", \"sizeDelta\", \"offsetMin\" and \"offsetMax\"");
            return;
        }
        using Setter = void (RectTransform::*)(Vector2);
        using Getter = Vector2 (RectTransform::*)() const;
        struct Member {
            const char* name;
            Getter get;
            Setter set;
        };
        // The order of the rows is the order in which values are applied, so rows must not be
        // sorted or regrouped.
        static const Member kMembers[] = {
            {"anchorMin", &RectTransform::GetAnchorMin, &RectTransform::SetAnchorMin},
            {"anchorMax", &RectTransform::GetAnchorMax, &RectTransform::SetAnchorMax},
            {"pivot", &RectTransform::GetPivot, &RectTransform::SetPivot},
            {"sizeDelta", &RectTransform::GetSizeDelta, &RectTransform::SetSizeDelta},
            {"anchoredPosition", &RectTransform::GetAnchoredPosition, &RectTransform::SetAnchoredPosition},
            {"offsetMin", &RectTransform::GetOffsetMin, &RectTransform::SetOffsetMin},
            {"offsetMax", &RectTransform::GetOffsetMax, &RectTransform::SetOffsetMax},
        };
        // The loop below looks up known names only and would pass over a misspelt one in silence,
        // so unknown keys are found here first.
        for (auto it = spec.begin(); it != spec.end(); ++it)
            if (std::none_of(std::begin(kMembers), std::end(kMembers),
                             [&](const Member& m) { return it.key() == m.name; }))
                context_.Error("rectTransform '" + it.key() + "': unknown member; it is ignored");
        for (const Member& m : kMembers) {
            auto it = spec.find(m.name);
            if (it == spec.end()) continue;
            FieldReader reader;
            // Read when the member's turn comes, so it includes the effect of the setters before
            // it. For "offsetMin" that means after a new size and position.
            Vector2 v = (rt.*m.get)();
            if (FieldCodec<Vector2>::Read(*it, v, reader))
                (rt.*m.set)(v);
            else
                context_.Error(std::string("rectTransform '") + m.name + "': " + reader.error + "; it keeps its value");
        }
    }

    // Adds the listed components, or finds them on a template copy, and sets their ids and enabled
    // state. Their fields are only queued. A bad entry is logged and left out, and the loop goes
    // on with the next.
    void ReadComponents(const Json& list, GameObject& go, const std::string& path, bool fromTemplate) {
        if (!list.is_array()) {
            context_.SetObject(&path);
            context_.Error("\"components\" is a list");
            return;
        }
        std::unordered_map<std::type_index, int> matched;  // template components already overridden, per type
        for (const Json& spec : list) {
            // The entry before this one left the location at its own component.
            context_.SetObject(&path);
            const Json* typeJson = nullptr;
            const Json* id = nullptr;
            const Json* enabled = nullptr;
            const Json* fields = nullptr;
            std::vector<const std::string*> unknown;
            if (spec.is_object())
                for (auto it = spec.begin(); it != spec.end(); ++it) {
                    const std::string& key = it.key();
                    if (key == "type")
                        typeJson = &it.value();
                    else if (key == "id")
                        id = &it.value();
                    else if (key == "enabled")
                        enabled = &it.value();
                    else if (key == "fields")
                        fields = &it.value();
                    else
                        unknown.push_back(&key);
                }
            if (!typeJson || !typeJson->is_string()) {
                context_.Error("a component is written as {\"type\": .., \"fields\": {..}}, not " + spec.dump());
                continue;
            }
            const std::string& typeName = typeJson->get_ref<const std::string&>();
            const SerializedType* type = ComponentRegistry::Find(typeName);
            // A type that is not registered has no stored name to point to, so the location is
            // written out from the text in the file.
            if (type)
                context_.SetObject(&path, &type->Name());
            else
                context_.SetLocation("object '" + path + "', component '" + typeName + "'");
            for (const std::string* key : unknown)
                context_.Error("unknown member '" + *key + "' is ignored");
            if (typeName == "Transform") {
                context_.Error("the transform is written as the object's \"transform\"; the entry is left out");
                continue;
            }
            if (typeName == "RectTransform") {
                context_.Error("the rectangle is written as the object's \"rectTransform\"; the entry is left out");
                continue;
            }
            // The registry can also give a type that is not a component, and such a type cannot be
            // added to an object.
            if (!type || type->Kind() != SerializedKind::Component) {
                context_.Error("unknown component type '" + typeName + "'; the component is left out");
                continue;
            }
            Component* c = nullptr;
            if (fromTemplate) {
                // The nth entry of a type overrides the template's nth component of that type.
                // With two of them in the template, the first entry has `skip` 0 and takes the
                // first, the second has 1 and takes the second, and a third finds none and is
                // added as new.
                int skip = matched[type->Type()]++;
                // Compares the exact type, so a component of a derived class is not taken for its
                // base. `skip` is counted down only on components that match.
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
            // Components share the id table with objects, so a reference can name either.
            if (id) context_.AddLocal(*id, c);
            if (enabled) {
                if (enabled->is_boolean())
                    c->SetEnabled(enabled->get<bool>());
                else
                    context_.Error("\"enabled\" is true or false; the component stays enabled");
            }
            // The fields wait for ApplyFields, because they may refer to objects and components
            // that have not been built yet. The Ref lets the second pass notice that the component
            // is gone.
            if (fields) pending_.push_back({Ref<Component>(c), type, fields, &path});
        }
    }

    LoadContext& context_;
    Scene& scene_;
    std::vector<Pending> pending_;
    std::vector<Ref<GameObject>> persistent_;
    std::deque<std::string> paths_;  // object paths for messages; a deque keeps their addresses
};

// False only when there is no usable list of objects. Unknown members beside "objects" are logged,
// but the document still counts.
bool CheckDocument(const Json& document, LoadContext& context) {
    // The order of the tests matters: indexing a constant JSON object with a key it does not have
    // is undefined, so contains comes first.
    if (!document.is_object() || !document.contains("objects") || !document["objects"].is_array()) {
        context.Error("the file is not a scene or template: it needs a list \"objects\"");
        return false;
    }
    for (auto it = document.begin(); it != document.end(); ++it)
        if (it.key() != "objects") context.Error("unknown member '" + it.key() + "' is ignored");
    return true;
}

}  // namespace

// True means that the document had a list of objects, not that every entry was good; mistakes in
// single entries show only in the context.
bool SceneLoader::BuildScene(const Json& document, Scene& scene, LoadContext& context) {
    if (!CheckDocument(document, context)) return false;
    Builder builder(context, scene);
    for (const Json& spec : document["objects"])
        builder.Build(spec, nullptr, "", true);
    builder.ApplyFields();
    // Assets created while reading the fields, such as inline materials, are handed to the asset
    // database. This has to follow ApplyFields, which is where fields are read.
    ContentSystem::Get().Assets().KeepForRun(context.TakeCreated());
    return true;
}

// Builds the first object of the document under `parent`, in the parent's scene. Null when the
// document has no usable root. Unlike BuildScene, it leaves the assets created on the way with the
// context, for the caller to deal with.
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
    // Declared ahead of the builder because the queued fields may point into this copy until
    // ApplyFields has run.
    Json named;
    // The fallback name is for a root with neither a name nor a template; with a template, the
    // template's name is used instead. The document is constant, so the name goes into a copy.
    if (root->is_object() && !root->contains("name") && !root->contains("template")) {
        named = *root;
        named["name"] = fallbackName;
        root = &named;
    }
    Builder builder(context, *parent.GetGameObject()->GetScene());
    GameObject* go = builder.Build(*root, &parent, "", false);
    // Runs even when the root was not an object and `go` is null. The queue is then empty, and the
    // call only resets the context's location.
    builder.ApplyFields();
    return go;
}

}  // namespace engine
