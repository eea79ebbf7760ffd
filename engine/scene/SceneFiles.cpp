/*
 * Serves scenes to the scene manager from JSON files under the content root. Install links the
 * engine types, hands the manager two callbacks (does a scene exist, and build it), then merges
 * build.json with the scenes already on the manager's list. A later load comes back through Build,
 * which reads and parses the text and passes the document to SceneLoader. Failures are reported
 * through a LoadContext that carries the relative path. The content root must be set before
 * Install, which reads the build list at once.
 */
#include "engine/scene/SceneFiles.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "engine/assets/ContentSystem.h"
#include "engine/assets/LoadContext.h"
#include "engine/core/Debug.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/data/Json.h"
#include "engine/scene/EngineTypes.h"
#include "engine/scene/SceneLoader.h"

namespace engine {
namespace {

// Reads in binary mode, so the parser gets the file's bytes without line-end translation. `out` is
// left alone when the file cannot be opened. An empty file counts as read and gives an empty text,
// which the JSON parser then rejects.
bool ReadText(const std::filesystem::path& path, std::string& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream text;
    text << in.rdbuf();
    out = std::move(text).str();
    return true;
}

}  // namespace

std::filesystem::path SceneFiles::PathOf(std::string_view name) {
    return ContentSystem::Get().Root() / "scenes" / (std::string(name) + ".json");
}

// An empty name would otherwise look for a file called ".json". The error-code overload makes a
// file system error count as "no such file" instead of throwing.
bool SceneFiles::Exists(std::string_view name) {
    std::error_code ec;
    return !name.empty() && std::filesystem::is_regular_file(PathOf(name), ec);
}

bool SceneFiles::Build(const std::string& name, Scene& scene) {
    const std::string relative = "scenes/" + name + ".json";
    LoadContext context(relative);
    std::string text;
    if (!ReadText(PathOf(name), text)) {
        context.Error("the scene file cannot be read");
        return false;
    }
    Json document;
    try {
        // The flags turn exceptions on and let the parser skip comments, so scene files may
        // contain them.
        document = Json::parse(text, nullptr, true, true);
    } catch (const std::exception& e) {
        context.Error(std::string("the file is not valid JSON: ") + e.what());
        return false;
    }
    return SceneLoader::BuildScene(document, scene, context);
}

void SceneFiles::Install() {
    LinkEngineTypes();
    // The builder callback receives only the scene, so the scene's name must be the file's name
    // without ".json".
    SceneManager::SetSceneSource([](const std::string& name) { return Exists(name); },
                                 [](Scene& scene) { return Build(scene.GetName(), scene); });
    const std::string relative = "scenes/build.json";
    LoadContext context(relative);
    std::string text;
    // Every early return from here on happens before SetBuildList, so the list the manager already
    // has stays as it is.
    if (!ReadText(ContentSystem::Get().Root() / relative, text)) {
        context.Error("there is no build list; the scene manager keeps the scenes registered in code");
        return;
    }
    std::vector<std::string> names;
    try {
        Json document = Json::parse(text, nullptr, true, true);
        if (!document.is_object() || !document.contains("scenes") || !document["scenes"].is_array()) {
            context.Error("the build list is {\"scenes\": [names]}");
            return;
        }
        for (const Json& n : document["scenes"]) {
            // A bad entry is logged and skipped, and the rest of the list still counts.
            if (!n.is_string() || n.get_ref<const std::string&>().empty()) {
                context.Error("a scene of the build list is a name, not " + n.dump());
                continue;
            }
            const std::string name = n.get<std::string>();
            if (std::find(names.begin(), names.end(), name) != names.end()) {
                context.Error("the scene '" + name + "' is listed twice");
                continue;
            }
            // A listed scene without a file is logged but still added, so the scenes after it keep
            // their build indices. Scenes already on the manager's list need no file.
            if (!Exists(name) && std::find(SceneManager::GetBuildList().begin(), SceneManager::GetBuildList().end(),
                                           name) == SceneManager::GetBuildList().end())
                context.Error("the scene '" + name + "' has no file (" + PathOf(name).string() + ")");
            names.push_back(name);
        }
    } catch (const std::exception& e) {
        context.Error(std::string("the file is not valid JSON: ") + e.what());
        return;
    }
    // With "Order", "Second" and "Wiring" in the file and "Code" registered, the result is those
    // three followed by "Code".
    for (const std::string& registered : SceneManager::GetBuildList())
        if (std::find(names.begin(), names.end(), registered) == names.end()) names.push_back(registered);
    SceneManager::SetBuildList(std::move(names));
}

// A requested scene need not be on the build list; it is enough that the manager knows it or finds
// its file. With an empty list and no usable request, the result is an empty string.
std::string SceneFiles::StartScene(std::string_view requested) {
    const auto& list = SceneManager::GetBuildList();
    std::string first = list.empty() ? std::string() : list.front();
    if (requested.empty()) return first;
    if (SceneManager::SceneExists(std::string(requested))) return std::string(requested);
    Debug::LogError("There is no scene called '" + std::string(requested) + "'" +
                    (first.empty() ? std::string() : "; opening '" + first + "' instead") + ".");
    return first;
}

}  // namespace engine
