/*
 * Resolves the references and field values met while reading one content file, and words the
 * errors about them. ReadFields passes each value to its field's reader along with this context,
 * through which the reader can ask for local objects, assets and GUIDs. An asset reference leads
 * either to a loaded file or resource, or to a new inline asset whose own fields go through
 * ReadFields again, so the calls can nest. Failed asset look-ups return null with an `error` text
 * for the caller, while problems with local ids and fields are logged here and reading goes on.
 */
#include "engine/assets/LoadContext.h"

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/CatalogRuntime.h"
#include "engine/assets/ContentSystem.h"
#include "engine/assets/ScriptableObject.h"
#include "engine/core/Debug.h"
#include "engine/data/ComponentRegistry.h"

namespace engine {

// An object path takes precedence over the free text. The setters keep just one of the two forms
// active, so nothing is lost by that.
std::string LoadContext::Location() const {
    if (!objectPath_) return location_;
    std::string text = "object '" + *objectPath_ + "'";
    if (componentType_) text += ", component '" + *componentType_ + "'";
    return text;
}

void LoadContext::Error(std::string_view message) {
    ++errors_;
    std::string text = "Content error in '" + file_ + "'";
    // With no location the text goes straight from the file to the message: "Content error in
    // 'a.json': ...".
    if (const std::string where = Location(); !where.empty()) text += ", " + where;
    text += ": ";
    text += message;
    Debug::LogError(text);
}

void LoadContext::AddLocal(const Json& id, Object* object) {
    if (!id.is_number_integer() && !id.is_string()) {
        Error("a local id is a whole number or a text, not " + id.dump());
        return;
    }
    // Numbers and texts live in separate maps, so 5 and "5" are different ids. emplace leaves an
    // existing id alone, so the first object keeps it and the second is only reported.
    const bool added = id.is_string() ? textLocals_.emplace(id.get<std::string>(), object).second
                                      : numberLocals_.emplace(id.get<int64_t>(), object).second;
    if (!added) Error("the local id " + id.dump() + " is used twice");
}

// An id of another kind, such as a fraction or null, is simply not found; unlike AddLocal, this
// logs nothing.
Object* LoadContext::FindLocal(const Json& id) {
    if (id.is_string()) {
        auto it = textLocals_.find(id.get_ref<const std::string&>());
        return it == textLocals_.end() ? nullptr : it->second;
    }
    if (!id.is_number_integer()) return nullptr;
    auto it = numberLocals_.find(id.get<int64_t>());
    return it == numberLocals_.end() ? nullptr : it->second;
}

// Asking for the catalogue reads it if that has not happened yet. An unreadable catalogue and an
// unknown address both give an empty text.
std::string LoadContext::GuidOfAddress(std::string_view address) {
    const ContentCatalog* catalog = ContentSystem::Get().Catalog().Catalog();
    const ContentCatalog::Entry* entry = catalog ? catalog->FindByAddress(address) : nullptr;
    return entry ? entry->guid : std::string();
}

Object* LoadContext::FindAsset(const Json& spec, const AssetMatch& match, std::string& error) {
    // A "type" member alone marks an inline asset, so it is tested before the reference members,
    // which MakeInlineAsset would refuse.
    if (spec.contains("type")) return MakeInlineAsset(spec, match, error);
    const char* kinds[] = {"resource", "file", "address", "guid"};
    const char* kind = nullptr;
    for (auto it = spec.begin(); it != spec.end(); ++it) {
        bool known = it.key() == "name";
        for (const char* k : kinds)
            if (it.key() == k) {
                // A second kind is an error rather than a matter of precedence: {"file": ...,
                // "guid": ...} is refused even if both name the same asset.
                if (kind) {
                    error = "an asset reference names one of \"resource\", \"file\", \"address\" or \"guid\"";
                    return nullptr;
                }
                kind = k;
                known = true;
            }
        // Checks that every member is a text, including "name", so the conversions after the loop
        // cannot meet another kind of value.
        if (!known || !it.value().is_string()) {
            error =
                "an asset reference is {\"resource\" | \"file\" | \"address\" | \"guid\": text, \"name\": "
                "sub-asset}; found '" +
                it.key() + "'";
            return nullptr;
        }
    }
    // Reached by an empty object or one that has only a "name".
    if (!kind) {
        error = "an asset reference names a \"resource\", \"file\", \"address\" or \"guid\"";
        return nullptr;
    }
    const std::string value = spec[kind].get<std::string>();
    const std::string name = spec.contains("name") ? spec["name"].get<std::string>() : std::string();
    ContentSystem& content = ContentSystem::Get();
    AssetDatabase& assets = content.Assets();
    const std::string wanted = std::string(match.typeName) + (name.empty() ? "" : " named '" + name + "'");
    if (std::string_view(kind) == "resource") {
        Object* found = assets.LoadResource(value, match, name);
        if (!found) error = "no resource at '" + value + "' holds a " + wanted;
        return found;
    }
    // The three remaining kinds end in the same file load; an address or GUID is first translated
    // to its entry's file. The entry's declared type is not consulted, since `match` decides what
    // is taken from the file.
    std::string file = value;
    if (std::string_view(kind) != "file") {
        CatalogRuntime& catalog = content.Catalog();
        const ContentCatalog* entries = catalog.Catalog();
        // Kept apart from an unknown key, so the message gives the reason the catalogue failed
        // instead of blaming the reference.
        if (!entries) {
            error = "the asset catalogue could not start: " + catalog.FailureReason();
            return nullptr;
        }
        const ContentCatalog::Entry* entry =
            std::string_view(kind) == "address" ? entries->FindByAddress(value) : entries->FindByGuid(value);
        if (!entry) {
            error = "the asset catalogue has no " + std::string(kind) + " '" + value + "'";
            return nullptr;
        }
        file = entry->file;
    }
    std::string why;
    const auto& objects = assets.LoadFile(file, &why);
    if (objects.empty()) {
        error = "the file '" + file + "' could not be loaded: " + why;
        return nullptr;
    }
    Object* found = AssetDatabase::Pick(objects, match, name);
    if (!found) error = "'" + file + "' holds no " + wanted;
    return found;
}

// Makes a configuration asset from its description in the file. Wrong members or types fail before
// anything is created; problems inside "fields" are logged and the asset is still returned.
Object* LoadContext::MakeInlineAsset(const Json& spec, const AssetMatch& match, std::string& error) {
    if (!spec["type"].is_string()) {
        error = "the \"type\" of an inline asset is the name of a configuration asset type";
        return nullptr;
    }
    const std::string typeName = spec["type"].get<std::string>();
    const SerializedType* type = ComponentRegistry::Find(typeName);
    if (!type || type->Kind() != SerializedKind::Asset) {
        error = "'" + typeName + "' is not a registered configuration asset type";
        return nullptr;
    }
    for (auto it = spec.begin(); it != spec.end(); ++it)
        if (it.key() != "type" && it.key() != "name" && it.key() != "fields") {
            error = "an inline asset has \"type\", \"name\" and \"fields\"; found '" + it.key() + "'";
            return nullptr;
        }
    Object* asset = type->CreateAsset();
    if (!asset) {
        error = "'" + typeName + "' cannot be made (it is abstract)";
        return nullptr;
    }
    // Recorded before the fields are read, so TakeCreated hands it over even if the type check at
    // the end turns it down.
    created_.emplace_back(asset);
    asset->SetName(spec.contains("name") && spec["name"].is_string() ? spec["name"].get<std::string>() : typeName);
    // The location is saved in both its forms, and as text, because SetLocation below overwrites
    // it. Locals are enough for nesting: each level restores what it found.
    const std::string outerText = location_;
    const std::string* outerObject = objectPath_;
    const std::string* outerComponent = componentType_;
    const std::string outer = Location();
    // Extends the outer place, so an error reads "object 'Canvas/Play', component 'Button', inline
    // SkinConfig 'x'", and an inline asset within that one adds a further part.
    SetLocation((outer.empty() ? "" : outer + ", ") + "inline " + typeName + " '" + asset->GetName() + "'");
    if (spec.contains("fields")) ReadFields(*type, type->Cast(*asset), spec["fields"]);
    // Restores whichever form was active, so later errors about the outer object no longer mention
    // this asset. SetObject also clears the text, and SetLocation the pointers.
    if (outerObject)
        SetObject(outerObject, outerComponent);
    else
        SetLocation(outerText);
    // Comes after ReadFields so that the asset's loaded step sees the values from the file.
    if (auto* so = dynamic_cast<ScriptableObject*>(asset)) so->RunLoaded();
    Object* picked = match.pick(asset);
    if (!picked) error = "an inline " + typeName + " is not a " + std::string(match.typeName);
    return picked;
}

void LoadContext::ReadFields(const SerializedType& type, void* self, const Json& fields) {
    if (!fields.is_object()) {
        Error("\"fields\" is an object of field values, not " + fields.dump());
        return;
    }
    // Goes by the members present in the file, so fields it does not mention are left untouched.
    // An unknown or failing member is logged and the rest are still read.
    for (auto it = fields.begin(); it != fields.end(); ++it) {
        const FieldInfo* field = type.FindField(it.key());
        if (!field) {
            Error(type.Name() + " has no field '" + it.key() + "'; the value is ignored");
            continue;
        }
        // A fresh reader for each field keeps one field's error from being reported against the
        // next.
        FieldReader reader{this, {}};
        field->read(self, it.value(), reader);
        if (!reader.error.empty()) Error("field '" + it.key() + "': " + reader.error + "; it keeps its default");
    }
}

}  // namespace engine
