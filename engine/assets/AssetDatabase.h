#pragma once
// Loading of content files into engine objects, and the cache that makes one file one set of objects.
//
// A file gives a main asset and its sub-assets, by extension:
//   .json  with "objects": an object template (its root GameObject), with "type": a configuration asset;
//          always also the file's text as a TextAsset;
//   .txt .csv .xml .bytes: a TextAsset;
//   .png .jpg .jpeg .tga .bmp: a Texture2D and its sprites (one for the whole image, or the "sprites" of the
//          image's import settings);
//   other extensions: the loader a module registered (audio clips).
// Import settings live beside the file as "<file>.json" (for images: "readable", "wrapMode", "filterMode",
// "pixelsPerUnit", "pivot", "border", "sprites": [{"name", "rect", "pivot", "border"}]).
//
// Templates live in a hidden scene under an inactive holder, so their components never run; copies made with
// GameObject::Instantiate run as usual.
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/Object.h"
#include "engine/data/FieldReadContext.h"

namespace engine {

class GameObject;
class Scene;
class Transform;

class AssetDatabase {
public:
    explicit AssetDatabase(std::filesystem::path root);
    ~AssetDatabase();
    AssetDatabase(const AssetDatabase&) = delete;
    AssetDatabase& operator=(const AssetDatabase&) = delete;

    ///@name Content root
    const std::filesystem::path& Root() const { return root_; }
    /// Changes the root; assets loaded so far stay, the resource index is rebuilt on the next lookup.
    void SetRoot(std::filesystem::path root);

    ///@name Files kept for the run (resources, direct references)
    /// The objects of the file `relative` (under the root, with its extension), loaded on the first call. Empty
    /// when the file cannot be loaded: the reason goes to `error` when given, else it is logged (once).
    const std::vector<Ref<Object>>& LoadFile(const std::string& relative, std::string* error = nullptr);
    /// The first object that `match` takes (the one called `name` when given), as the match gives it, or null.
    static Object* Pick(const std::vector<Ref<Object>>& objects, const AssetMatch& match, std::string_view name = {});

    ///@name Resource folders (content/resources)
    /// The asset at resource path `path` ("Skins/Bike/BikeSkins", no extension) that `match` takes, or null.
    Object* LoadResource(std::string_view path, const AssetMatch& match, std::string_view name = {});
    /// Every asset under the resource folder `folder` (and its subfolders) that `match` takes, by path.
    std::vector<Object*> LoadAllResources(std::string_view folder, const AssetMatch& match);

    ///@name Files owned by the caller (catalogue entries)
    /// Loads the file afresh; the caller unloads the objects with Unload. Empty, with `error`, on failure.
    std::vector<Ref<Object>> LoadOwned(const std::string& relative, std::string& error);
    /// Destroys objects made by LoadOwned (templates with their hierarchy).
    static void Unload(const std::vector<Ref<Object>>& objects);

    ///@name Templates
    /// The inactive parent of every loaded template.
    Transform& TemplateHolder();

    /// Keeps objects made while loading a scene (inline assets) for the run: persistent objects may hold them.
    void KeepForRun(std::vector<Ref<Object>> objects);

    /// Destroys the templates and the hidden scene (called while the engine's systems still run).
    void Shutdown();

private:
    struct CachedFile {
        std::vector<Ref<Object>> objects;
        std::string error;  // why it could not be loaded
        bool loading = false;
    };
    std::vector<Ref<Object>> Load(const std::string& relative, std::string& error, CachedFile* publish);
    std::vector<Ref<Object>> LoadJson(const std::string& relative, const std::string& text, std::string& error,
                                      CachedFile* publish);
    std::vector<Ref<Object>> LoadImage(const std::string& relative, const std::string& bytes, std::string& error);
    const std::map<std::string, std::vector<std::string>>& ResourceIndex();

    std::filesystem::path root_;
    std::unordered_map<std::string, CachedFile> files_;
    std::map<std::string, std::vector<std::string>> resources_;  // resource path -> files under the root
    bool indexed_ = false;
    std::unique_ptr<Scene> templateScene_;
    Ref<GameObject> holder_;
    std::vector<Ref<Object>> kept_;
};

}  // namespace engine
