// The animation components as scene and template files name them: Animator ("controller": a ".controller" asset,
// "speed", "updateMode"), TwoBoneIKConstraint ("root", "mid", "tip", "target", "hint" as objects of the same file,
// and the weights) and MultiParentConstraint ("constrainedObject", "sources": [{"transform": id, "weight": w}],
// "weight", "maintainOffset").

#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "engine/anim/Animator.h"
#include "engine/anim/MultiParentConstraint.h"
#include "engine/anim/RuntimeAnimatorController.h"
#include "engine/anim/TwoBoneIKConstraint.h"
#include "engine/assets/AssetRegistry.h"
#include "engine/assets/AssetType.h"
#include "engine/core/Transform.h"
#include "engine/data/ComponentRegistry.h"

namespace engine {

// Lets content files set up three animation components and load ".controller" files as assets. A
// controller load reads the text, parses it as JSON and builds an AnimatorController, calling the
// resolver for clips kept in neighbouring files. The result is wrapped in a
// RuntimeAnimatorController, and the "controller" setter unwraps it again for the Animator.
// SourcesOf and SetSources convert between a constraint's indexed sources and the array of records
// that content writes. The file loader is registered during static initialization.
FW_ENUM_NAMES(AnimatorUpdateMode, Normal, UnscaledTime)

namespace {

/// One weighted source of a multi-parent constraint, as content writes it.
struct ConstraintSource {
    Transform* transform = nullptr;
    // Kept when content leaves the weight out, so {"transform": "back"} counts as much as a source
    // written with weight 1.
    float weight = 1;
};
// The member names double as the JSON keys, so renaming a member changes the content format.
FW_JSON_RECORD(ConstraintSource, transform, weight)

std::vector<ConstraintSource> SourcesOf(const MultiParentConstraint& c) {
    // Copies the pairs in index order, the same shape SetSources takes.
    std::vector<ConstraintSource> sources;
    for (int i = 0; i < c.GetSourceCount(); ++i)
        sources.push_back({c.GetSourceObject(i), c.GetSourceWeight(i)});
    return sources;
}

void SetSources(MultiParentConstraint& c, const std::vector<ConstraintSource>& sources) {
    // Clearing first makes the list replace the old one: two sources set over two others leave
    // two, not four. An empty list leaves none.
    c.ClearSources();
    for (const ConstraintSource& s : sources)
        c.AddSource(s.transform, s.weight);
}

std::string ReadText(const std::filesystem::path& path) {
    // Binary mode keeps the bytes as stored, with no newline translation on Windows.
    std::ifstream in(path, std::ios::binary);
    // Not a Json::exception, so it passes the callers' catch blocks unchanged and is not reported
    // as invalid JSON.
    if (!in) throw std::runtime_error("the file cannot be read");
    std::ostringstream text;
    // An empty file yields an empty string here, which the JSON parser then rejects.
    text << in.rdbuf();
    return std::move(text).str();
}

// A controller file; clips it names without holding them come from "<name>.anim" beside it.
std::vector<Object*> LoadControllerFile(const AssetFileRequest& request) {
    Json json;
    try {
        // The last two arguments make the parser throw on bad input and skip comments, so
        // controller files may contain them.
        json = Json::parse(ReadText(request.path), nullptr, true, true);
    } catch (const Json::exception& e) {
        throw std::runtime_error(std::string("the file is not valid JSON: ") + e.what());
    }
    // Filled in before FromJson sees the data; a name written in the file wins. JSON that is not
    // an object goes on unchanged.
    if (json.is_object() && !json.contains("name")) json["name"] = request.name;
    const std::filesystem::path folder = request.path.parent_path();
    // Holds folder by reference, so the resolver must not be used after this function returns.
    auto resolver = [&folder](const std::string& clipName) -> std::shared_ptr<const AnimationClip> {
        const std::filesystem::path file = folder / (clipName + ".anim");
        std::error_code ec;
        // The error_code form does not throw. A missing clip file gives null, which leaves the
        // decision to FromJson.
        if (!std::filesystem::is_regular_file(file, ec)) return nullptr;
        Json clip;
        try {
            clip = Json::parse(ReadText(file), nullptr, true, true);
        } catch (const Json::exception& e) {
            // Names the clip file, because the load under way is the controller's and the parse
            // error alone would seem to be about that file.
            throw std::runtime_error("the clip file '" + file.filename().string() + "' is not valid JSON: " + e.what());
        }
        if (clip.is_object() && !clip.contains("name")) clip["name"] = clipName;
        return std::make_shared<const AnimationClip>(AnimationClip::FromJson(clip));
    };
    auto controller = std::make_shared<const AnimatorController>(AnimatorController::FromJson(json, resolver));
    // Created after the parsing and clip loading, so a throw from those steps leaves no asset
    // object behind.
    auto* asset = ObjectStore::Create<RuntimeAnimatorController>(controller);
    // The asset takes the requested name even when the JSON gives the controller another one.
    asset->SetName(request.name);
    return {asset};
}

}  // namespace

// The controller is shared by every animator naming the file; the animator keeps it after the asset is gone.
FW_REGISTER_COMPONENT(
    Animator,
    FW_PROPERTY(
        "controller", [](const Animator&) { return static_cast<RuntimeAnimatorController*>(nullptr); },
        [](Animator& a, RuntimeAnimatorController* c) { a.SetController(c ? c->GetController() : nullptr); }),
    FW_PROPERTY("speed", &Animator::GetSpeed, &Animator::SetSpeed),
    FW_PROPERTY("updateMode", &Animator::GetUpdateMode, &Animator::SetUpdateMode),
    FW_METHOD_SIG(SetTrigger, void(const std::string&)))

FW_REGISTER_COMPONENT(TwoBoneIKConstraint,
                      FW_PROPERTY("root", &TwoBoneIKConstraint::GetRoot, &TwoBoneIKConstraint::SetRoot),
                      FW_PROPERTY("mid", &TwoBoneIKConstraint::GetMid, &TwoBoneIKConstraint::SetMid),
                      FW_PROPERTY("tip", &TwoBoneIKConstraint::GetTip, &TwoBoneIKConstraint::SetTip),
                      FW_PROPERTY("target", &TwoBoneIKConstraint::GetTarget, &TwoBoneIKConstraint::SetTarget),
                      FW_PROPERTY("hint", &TwoBoneIKConstraint::GetHint, &TwoBoneIKConstraint::SetHint),
                      FW_PROPERTY("weight", &TwoBoneIKConstraint::GetWeight, &TwoBoneIKConstraint::SetWeight),
                      FW_PROPERTY("targetPositionWeight", &TwoBoneIKConstraint::GetTargetPositionWeight,
                                  &TwoBoneIKConstraint::SetTargetPositionWeight),
                      FW_PROPERTY("targetRotationWeight", &TwoBoneIKConstraint::GetTargetRotationWeight,
                                  &TwoBoneIKConstraint::SetTargetRotationWeight),
                      FW_PROPERTY("hintWeight", &TwoBoneIKConstraint::GetHintWeight,
                                  &TwoBoneIKConstraint::SetHintWeight))

FW_REGISTER_COMPONENT(MultiParentConstraint,
                      FW_PROPERTY("constrainedObject", &MultiParentConstraint::GetConstrainedObject,
                                  &MultiParentConstraint::SetConstrainedObject),
                      FW_PROPERTY("sources", &SourcesOf, &SetSources),
                      FW_PROPERTY("weight", &MultiParentConstraint::GetWeight, &MultiParentConstraint::SetWeight),
                      FW_PROPERTY("maintainOffset", &MultiParentConstraint::GetMaintainOffset,
                                  &MultiParentConstraint::SetMaintainOffset))

namespace {
// At start-up, so the file kinds are known before the first content loads.
[[maybe_unused]] const bool installed = (AssetRegistry::RegisterAssetType(AssetTypeOf<RuntimeAnimatorController>()),
                                         AssetRegistry::RegisterFileLoader(".controller", &LoadControllerFile), true);
}  // namespace

}  // namespace engine
