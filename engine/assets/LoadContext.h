#pragma once
// The state of loading one content file: its local ids, the assets it made inline, and where in the file the
// loader is, so every problem is logged once with the file, object and component names.
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/Object.h"
#include "engine/data/FieldReadContext.h"
#include "engine/data/Json.h"

namespace engine {

class SerializedType;

class LoadContext : public FieldReadContext {
public:
    /// `file` is the file relative to the content root, as messages show it.
    explicit LoadContext(std::string file) : file_(std::move(file)) {}

    ///@name Messages
    const std::string& File() const { return file_; }
    /// Where the loader is now, as text ("inline SkinConfig 'x'"); empty for the file as a whole.
    void SetLocation(std::string location) {
        location_ = std::move(location);
        objectPath_ = componentType_ = nullptr;
    }
    /// Where the loader is now: an object path and a component type, kept by the caller until the next call (no
    /// text is made unless a problem is logged).
    void SetObject(const std::string* objectPath, const std::string* componentType = nullptr) {
        location_.clear();
        objectPath_ = objectPath;
        componentType_ = componentType;
    }
    /// The current location as text ("object 'Canvas/Play', component 'Button'").
    std::string Location() const;
    /// Logs a content error with the file and the current location.
    void Error(std::string_view message);
    /// Number of errors logged so far.
    int ErrorCount() const { return errors_; }

    ///@name Local ids (numbers or texts, unique in the file)
    /// Gives `object` the local id `id`; a repeated id is logged and ignored.
    void AddLocal(const Json& id, Object* object);
    Object* FindLocal(const Json& id) override;

    ///@name Assets
    Object* FindAsset(const Json& spec, const AssetMatch& match, std::string& error) override;
    std::string GuidOfAddress(std::string_view address) override;
    /// The assets made inline while reading the file; their owner is whoever owns the file's objects.
    std::vector<Ref<Object>> TakeCreated() { return std::move(created_); }

    ///@name Fields
    /// Reads the members of `fields` into `self` (an object of `type`), logging each problem with its field.
    void ReadFields(const SerializedType& type, void* self, const Json& fields);

private:
    Object* MakeInlineAsset(const Json& spec, const AssetMatch& match, std::string& error);

    std::string file_;
    std::string location_;
    const std::string* objectPath_ = nullptr;
    const std::string* componentType_ = nullptr;
    std::unordered_map<int64_t, Object*> numberLocals_;
    std::unordered_map<std::string, Object*> textLocals_;
    std::vector<Ref<Object>> created_;
    int errors_ = 0;
};

}  // namespace engine
