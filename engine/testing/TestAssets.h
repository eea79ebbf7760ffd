#pragma once
// For tests: destroys the engine-owned assets a test made (materials, textures, sprites) when it ends, so none is
// left for the object store's own teardown at process exit.
#include <vector>

#include "engine/core/Object.h"

namespace engine::testing {

class TestAssets {
public:
    TestAssets() = default;
    TestAssets(const TestAssets&) = delete;
    TestAssets& operator=(const TestAssets&) = delete;
    ~TestAssets() { Clear(); }

    /// Remembers `object` for destruction and hands it back.
    template <class T>
    T* Keep(T* object) {
        if (object) ids_.push_back(object->GetObjectId());
        return object;
    }
    /// Destroys every remembered object that still lives.
    void Clear() {
        for (auto it = ids_.rbegin(); it != ids_.rend(); ++it)
            if (Object* o = ObjectStore::Resolve(*it)) Object::DestroyImmediate(o);
        ids_.clear();
    }

private:
    std::vector<ObjectId> ids_;
};

}  // namespace engine::testing
