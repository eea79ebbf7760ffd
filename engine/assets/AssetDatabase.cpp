/*
 * Turns files under a content root into engine objects and caches the result per relative path, so
 * repeated requests share one set of objects. LoadFile goes through the cache, while LoadOwned
 * runs the same Load step without it. Load reads the bytes and chooses a route by extension, with
 * the main asset first in the list. Resource lookups turn an extensionless path into files through
 * an index built on first use, then go through LoadFile and the match. Templates hang under one
 * inactive holder in a scene of their own.
 */
#include "engine/assets/AssetDatabase.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <optional>
#include <set>
#include <sstream>

#include "engine/assets/AssetRegistry.h"
#include "engine/assets/LoadContext.h"
#include "engine/assets/ScriptableObject.h"
#include "engine/assets/TextAsset.h"
#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/data/FieldCodec.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"

namespace engine {
namespace fs = std::filesystem;
namespace {

// An empty file counts as success and gives an empty string; a failed open or a stream error
// returns false.
bool ReadWholeFile(const fs::path& path, std::string& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream buffer;
    buffer << in.rdbuf();
    out = std::move(buffer).str();
    return !in.bad();
}

std::string Lower(std::string s) {
    for (char& c : s)
        c = char(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

bool IsTextExtension(const std::string& ext) {
    return ext == ".txt" || ext == ".csv" || ext == ".xml" || ext == ".bytes" || ext == ".md";
}

bool IsImageExtension(const std::string& ext) {
    return ext == ".png" || ext == ".jpg" || ext == ".jpeg" || ext == ".tga" || ext == ".bmp";
}

std::string Stem(const std::string& relative) {
    return fs::path(relative).stem().string();
}

// "/Skins//Bike/" -> "Skins/Bike"
std::string NormalisePath(std::string_view path) {
    std::string out;
    for (char c : path) {
        if (c == '\\') c = '/';
        // Dropping a slash at the start or after another slash leaves at most one at the end:
        // "/Skins//Bike/" comes out of this loop as "Skins/Bike/".
        if (c == '/' && (out.empty() || out.back() == '/')) continue;
        out += c;
    }
    while (!out.empty() && out.back() == '/')
        out.pop_back();
    return out;
}

// Accepts comments in the text and throws on malformed JSON, so callers wrap it in a try block.
Json ParseContentJson(const std::string& text) {
    return Json::parse(text, nullptr, true, true);
}

void Destroy(const Ref<Object>& ref) {
    if (Object* o = ref.Get()) Object::DestroyImmediate(o);
}

}  // namespace

AssetDatabase::AssetDatabase(fs::path root) : root_(std::move(root)) {}

// Shutdown goes first so that templates leave before their scene does; the other cached objects
// and the kept ones follow.
AssetDatabase::~AssetDatabase() {
    Shutdown();
    for (auto& [path, file] : files_)
        for (auto& ref : file.objects)
            Destroy(ref);
    for (auto& ref : kept_)
        Destroy(ref);
}

// Clearing the index forces a new scan of the resource folder, but files_ stays: a relative path
// requested before the change still gives its cached objects, or its cached failure.
void AssetDatabase::SetRoot(fs::path root) {
    root_ = std::move(root);
    indexed_ = false;
    resources_.clear();
}

void AssetDatabase::Shutdown() {
    // Templates are game objects: they go while the engine's systems can still see them go.
    for (auto& [path, file] : files_)
        for (auto& ref : file.objects)
            if (dynamic_cast<GameObject*>(ref.Get())) Destroy(ref);
    // Templates made through LoadOwned are not in files_, so removing the holder and then emptying
    // the scene deals with those still left.
    if (GameObject* holder = holder_.Get()) Object::DestroyImmediate(holder);
    if (templateScene_) templateScene_->DestroyAllObjects();
}

Transform& AssetDatabase::TemplateHolder() {
    if (!templateScene_) templateScene_ = std::make_unique<Scene>("Content templates", -1, -1);
    GameObject* holder = holder_.Get();
    if (!holder) {
        holder = GameObject::Create("Templates", *templateScene_);
        // Deactivated before the transform is handed out, so a template is never parented to an
        // active holder.
        holder->SetActive(false);
        holder_ = Ref<GameObject>(holder);
    }
    return *holder->GetTransform();
}

void AssetDatabase::KeepForRun(std::vector<Ref<Object>> objects) {
    kept_.insert(kept_.end(), objects.begin(), objects.end());
}

// An empty name accepts any object. List order decides between several candidates, so the main
// asset is tried first.
Object* AssetDatabase::Pick(const std::vector<Ref<Object>>& objects, const AssetMatch& match, std::string_view name) {
    for (const auto& ref : objects) {
        Object* o = ref.Get();
        if (!o || (!name.empty() && o->GetName() != name)) continue;
        if (Object* picked = match.pick(o)) return picked;
    }
    return nullptr;
}

// The entry is added before loading starts, so a nested request for the same file finds it instead
// of loading again. A failure is stored too: the file is not retried, and later calls repeat the
// reason only through `error`.
const std::vector<Ref<Object>>& AssetDatabase::LoadFile(const std::string& relative, std::string* error) {
    static const std::vector<Ref<Object>> kNone;
    auto [it, fresh] = files_.try_emplace(relative);
    CachedFile& file = it->second;
    if (!fresh) {
        // Still loading with nothing published means the request came from inside this file's own
        // load. LoadJson publishes a configuration asset before reading its fields, so that kind
        // does not end here; a template does.
        if (file.loading && file.objects.empty()) {
            const std::string why = "the file refers to itself while it loads";
            if (error)
                *error = why;
            else
                Debug::LogError("Content error in '" + relative + "': " + why + ".");
        } else if (file.objects.empty() && error) {
            *error = file.error;
        }
        return file.objects;
    }
    file.loading = true;
    std::string why;
    std::vector<Ref<Object>> objects = Load(relative, why, &file);
    // Elements of the map keep their address while other files are added.
    file.loading = false;
    file.objects = std::move(objects);
    if (file.objects.empty()) {
        file.error = why;
        if (error)
            *error = why;
        else
            Debug::LogError("Content error in '" + relative + "': " + why + ".");
        return kNone;
    }
    return file.objects;
}

// Without a cache entry nothing is stored or shared: two calls for one file give two separate sets
// of objects.
std::vector<Ref<Object>> AssetDatabase::LoadOwned(const std::string& relative, std::string& error) {
    return Load(relative, error, nullptr);
}

void AssetDatabase::Unload(const std::vector<Ref<Object>>& objects) {
    for (const auto& ref : objects)
        Destroy(ref);
}

// Reading comes before the choice by extension, so a missing file is reported as unreadable even
// when no loader knows its extension.
std::vector<Ref<Object>> AssetDatabase::Load(const std::string& relative, std::string& error, CachedFile* publish) {
    const fs::path path = root_ / relative;
    std::string bytes;
    if (!ReadWholeFile(path, bytes)) {
        error = "the file cannot be read (" + path.string() + ")";
        return {};
    }
    const std::string ext = Lower(path.extension().string());
    if (ext == ".json") return LoadJson(relative, bytes, error, publish);
    if (IsImageExtension(ext)) return LoadImage(relative, bytes, error);
    if (IsTextExtension(ext)) {
        auto* text = ObjectStore::Create<TextAsset>(std::move(bytes));
        text->SetName(Stem(relative));
        return {Ref<Object>(text)};
    }
    const AssetFileLoader* loader = AssetRegistry::FindFileLoader(ext);
    if (!loader) {
        error = "no loader reads '" + ext + "' files";
        return {};
    }
    // The request below points into this value, so it must live until the loader returns. Broken
    // settings are logged and the loader gets null.
    std::optional<Json> settings;
    std::string settingsText;
    if (ReadWholeFile(root_ / (relative + ".json"), settingsText)) {
        try {
            settings = ParseContentJson(settingsText);
        } catch (const std::exception& e) {
            Debug::LogError("Content error in '" + relative + ".json': " + e.what());
        }
    }
    AssetFileRequest request{path, relative, Stem(relative), settings ? &*settings : nullptr};
    std::vector<Ref<Object>> out;
    try {
        for (Object* o : (*loader)(request))
            out.emplace_back(o);
    } catch (const std::exception& e) {
        Unload(out);
        error = e.what();
        return {};
    }
    if (out.empty()) error = "its loader gave nothing";
    return out;
}

// Lists the main object first, then what the context created, then the text itself. A document
// with neither "objects" nor "type" still succeeds through its TextAsset; with both, "objects"
// wins.
std::vector<Ref<Object>> AssetDatabase::LoadJson(const std::string& relative, const std::string& text,
                                                 std::string& error, CachedFile* publish) {
    Json doc;
    try {
        doc = ParseContentJson(text);
    } catch (const std::exception& e) {
        error = std::string("the file is not valid JSON: ") + e.what();
        return {};
    }
    const std::string name = Stem(relative);
    LoadContext context(relative);
    std::vector<Ref<Object>> out;
    if (doc.is_object() && doc.contains("objects")) {
        const AssetRegistry::TemplateBuilder buildTemplate = AssetRegistry::GetTemplateBuilder();
        if (!buildTemplate) {
            error = "no template builder is part of this program";
            return {};
        }
        Application& app = Application::Require();
        // Begin and End must stay paired, so the catch block ends construction before passing the
        // exception on.
        app.BeginConstruction();
        GameObject* root = nullptr;
        try {
            root = buildTemplate(doc, TemplateHolder(), context, name);
        } catch (...) {
            app.EndConstruction();
            throw;
        }
        app.EndConstruction();
        if (!root) {
            // Objects the builder made before giving up are in no list yet, so they are destroyed
            // here.
            for (auto& ref : context.TakeCreated())
                Destroy(ref);
            error = "the template has no root object";
            return {};
        }
        out.emplace_back(root);
    } else if (doc.is_object() && doc.contains("type")) {
        const std::string typeName = doc["type"].is_string() ? doc["type"].get<std::string>() : std::string();
        const SerializedType* type = ComponentRegistry::Find(typeName);
        if (!type || type->Kind() != SerializedKind::Asset) {
            error = "'" + typeName + "' is not a registered configuration asset type";
            return {};
        }
        Object* asset = type->CreateAsset();
        if (!asset) {
            error = "'" + typeName + "' cannot be made (it is abstract)";
            return {};
        }
        asset->SetName(name);
        out.emplace_back(asset);
        // Visible at once, so assets that refer back to this one get the same object.
        if (publish) publish->objects = out;
        context.SetLocation("asset '" + name + "' (" + typeName + ")");
        for (auto it = doc.begin(); it != doc.end(); ++it)
            if (it.key() != "type" && it.key() != "fields")
                context.Error("unknown member '" + it.key() + "' is ignored");
        if (doc.contains("fields")) context.ReadFields(*type, type->Cast(*asset), doc["fields"]);
        // Called after ReadFields, so that the object already holds its content values.
        if (auto* so = dynamic_cast<ScriptableObject*>(asset)) so->RunLoaded();
    }
    for (auto& ref : context.TakeCreated())
        out.push_back(ref);
    auto* textAsset = ObjectStore::Create<TextAsset>(text);
    textAsset->SetName(name);
    out.emplace_back(textAsset);
    return out;
}

std::vector<Ref<Object>> AssetDatabase::LoadImage(const std::string& relative, const std::string& bytes,
                                                  std::string& error) {
    const std::string name = Stem(relative);
    auto* texture = ObjectStore::Create<Texture2D>();
    texture->SetName(name);
    if (!texture->LoadImage(std::span(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()))) {
        Object::DestroyImmediate(texture);
        error = "the file is not an image this engine reads";
        return {};
    }
    std::vector<Ref<Object>> out{Ref<Object>(texture)};
    // Import settings.
    Vector2 pivot(0.5f, 0.5f);
    float pixelsPerUnit = 100.0f;
    Vector4 border;
    const Json* sprites = nullptr;
    std::string settingsText;
    Json settings;
    LoadContext context(relative + ".json");
    // A missing companion is fine, and one that fails to parse leaves `settings` null; either way
    // the defaults above apply and one whole-image sprite is made.
    if (ReadWholeFile(root_ / (relative + ".json"), settingsText)) {
        try {
            settings = ParseContentJson(settingsText);
        } catch (const std::exception& e) {
            context.Error(std::string("the import settings are not valid JSON: ") + e.what());
        }
        if (!settings.is_null() && !settings.is_object()) context.Error("import settings are an object");
        if (settings.is_object())
            for (auto it = settings.begin(); it != settings.end(); ++it) {
                // A fresh reader for each key keeps errors apart, so one bad setting is reported
                // alone and the others still take effect.
                FieldReader reader;
                const std::string& key = it.key();
                const Json& v = it.value();
                if (key == "readable") {
                    bool readable = true;
                    if (FieldCodec<bool>::Read(v, readable, reader)) texture->SetReadable(readable);
                } else if (key == "wrapMode") {
                    TextureWrapMode mode = TextureWrapMode::Repeat;
                    if (FieldCodec<TextureWrapMode>::Read(v, mode, reader)) texture->SetWrapMode(mode);
                } else if (key == "filterMode") {
                    FilterMode mode = FilterMode::Bilinear;
                    if (FieldCodec<FilterMode>::Read(v, mode, reader)) texture->SetFilterMode(mode);
                } else if (key == "pixelsPerUnit") {
                    FieldCodec<float>::Read(v, pixelsPerUnit, reader);
                    // Written as !(x > 0) so that NaN is refused along with zero and negatives.
                    // The default must be put back because Read has already stored the value.
                    if (reader.error.empty() && !(pixelsPerUnit > 0)) {
                        reader.Fail("pixels per unit are positive");
                        pixelsPerUnit = 100.0f;
                    }
                } else if (key == "pivot") {
                    FieldCodec<Vector2>::Read(v, pivot, reader);
                } else if (key == "border") {
                    FieldCodec<Vector4>::Read(v, border, reader);
                } else if (key == "sprites") {
                    // Points into `settings`, which therefore has to outlive the loop over the
                    // sprites.
                    if (v.is_array())
                        sprites = &v;
                    else
                        reader.Fail(field_detail::Expected("a list of sprites", v));
                } else {
                    reader.Fail("unknown setting");
                }
                if (!reader.error.empty()) context.Error("'" + key + "': " + reader.error + "; it keeps its default");
            }
    }
    const Rect whole(0, 0, float(texture->GetWidth()), float(texture->GetHeight()));
    // No valid list means one sprite over the whole image, named like the texture. An empty list
    // skips this branch, and the result is the texture alone.
    if (!sprites) {
        Sprite* sprite = Sprite::Create(texture, whole, pivot, pixelsPerUnit, border);
        sprite->SetName(name);
        out.emplace_back(sprite);
        return out;
    }
    for (size_t i = 0; i < sprites->size(); ++i) {
        const Json& s = (*sprites)[i];
        FieldReader reader;
        // Without a name, the entry at index 2 of "atlas" becomes "atlas_2". The index counts
        // skipped entries too, so later names do not shift.
        std::string spriteName = name + "_" + std::to_string(i);
        Rect rect = whole;
        Vector2 spritePivot = pivot;
        Vector4 spriteBorder = border;
        if (!s.is_object()) {
            context.Error("sprite " + std::to_string(i) + ": " + field_detail::Expected("an object", s));
            continue;
        }
        for (auto it = s.begin(); it != s.end(); ++it) {
            if (it.key() == "name")
                FieldCodec<std::string>::Read(it.value(), spriteName, reader);
            else if (it.key() == "rect")
                FieldCodec<Rect>::Read(it.value(), rect, reader);
            else if (it.key() == "pivot")
                FieldCodec<Vector2>::Read(it.value(), spritePivot, reader);
            else if (it.key() == "border")
                FieldCodec<Vector4>::Read(it.value(), spriteBorder, reader);
            else
                reader.Fail("unknown member '" + it.key() + "'");
        }
        if (!reader.error.empty()) context.Error("sprite '" + spriteName + "': " + reader.error);
        // Create throws when the rect does not fit the texture; that costs this one sprite, while
        // the texture and the other sprites stay.
        try {
            Sprite* sprite = Sprite::Create(texture, rect, spritePivot, pixelsPerUnit, spriteBorder);
            sprite->SetName(spriteName);
            out.emplace_back(sprite);
        } catch (const std::exception& e) {
            context.Error("sprite '" + spriteName + "': " + e.what() + "; it is left out");
        }
    }
    return out;
}

// Maps each extensionless path to its files, for example "Icons/Star" to
// "resources/Icons/Star.png". The scan runs once, even if the folder is missing; files added on
// disk later are not seen until SetRoot resets it.
const std::map<std::string, std::vector<std::string>>& AssetDatabase::ResourceIndex() {
    if (indexed_) return resources_;
    indexed_ = true;
    resources_.clear();
    const fs::path dir = root_ / "resources";
    std::error_code ec;
    if (!fs::is_directory(dir, ec)) return resources_;
    // The set sorts the paths, as directory iteration has no fixed order, and so settles which
    // file comes first when several share a key.
    std::set<std::string> files;
    for (auto it = fs::recursive_directory_iterator(dir, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec))
        if (it->is_regular_file(ec)) files.insert(fs::relative(it->path(), dir, ec).generic_string());
    for (const std::string& file : files) {
        // "coin.png.json" holds the import settings of "coin.png", not an asset.
        if (Lower(fs::path(file).extension().string()) == ".json" && files.count(file.substr(0, file.size() - 5)))
            continue;
        std::string key = fs::path(file).replace_extension().generic_string();
        resources_[key].push_back("resources/" + file);
    }
    return resources_;
}

// Files sharing a key are tried in sorted order until one holds a match, so for "coin" the file
// "coin.json" is loaded before "coin.png".
Object* AssetDatabase::LoadResource(std::string_view path, const AssetMatch& match, std::string_view name) {
    const auto& index = ResourceIndex();
    auto it = index.find(NormalisePath(path));
    if (it == index.end()) return nullptr;
    for (const std::string& file : it->second)
        if (Object* found = Pick(LoadFile(file), match, name)) return found;
    return nullptr;
}

// Unlike LoadResource, this takes every match in each file, so an atlas gives all its sprites. A
// pointer already collected is not added twice.
std::vector<Object*> AssetDatabase::LoadAllResources(std::string_view folder, const AssetMatch& match) {
    // The trailing slash keeps sibling folders out: "Icons" becomes "Icons/", which matches
    // "Icons/Star" but not "IconsOld/Star". An empty prefix matches the whole index.
    const std::string prefix = NormalisePath(folder).empty() ? std::string() : NormalisePath(folder) + "/";
    std::vector<Object*> out;
    const auto& index = ResourceIndex();
    // Keys are sorted, so those with the prefix form one run: lower_bound finds its start and the
    // first mismatch ends it.
    for (auto it = index.lower_bound(prefix); it != index.end() && it->first.compare(0, prefix.size(), prefix) == 0;
         ++it)
        for (const std::string& file : it->second)
            for (const auto& ref : LoadFile(file))
                if (Object* o = ref.Get())
                    if (Object* picked = match.pick(o))
                        if (std::find(out.begin(), out.end(), picked) == out.end()) out.push_back(picked);
    return out;
}

}  // namespace engine
