#pragma once
// The sprites that rich text shows inline by name (<sprite name=coin>) or by index (<sprite=0>). Texts use their
// own asset, else the UI system's default one, which the game fills at start-up.
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Object.h"
#include "engine/render/Sprite.h"

namespace engine {

class TextSpriteAsset : public Object {
public:
    TextSpriteAsset() = default;
    ~TextSpriteAsset() override;

    ///@name Contents
    /// Adds a sprite, or replaces the one of the same name.
    void Add(const std::string& name, Sprite* sprite);
    /// Forgets the sprite of that name.
    void Remove(const std::string& name);
    /// Forgets every sprite.
    void Clear() { sprites_.clear(); }
    /// The live sprite of that name, or null.
    Sprite* Find(std::string_view name) const;
    /// The live sprite at `index` in the order added, or null.
    Sprite* Get(int index) const;
    /// Sprites held.
    int Count() const { return int(sprites_.size()); }

private:
    std::vector<std::pair<std::string, Ref<Sprite>>> sprites_;
};

}  // namespace engine
