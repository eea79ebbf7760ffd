/*
 * Keeps sprites in one insertion-ordered list, searched by name or read by position. Entries hold
 * Refs, so a lookup can give null for an entry that is still counted.
 */
#include "engine/ui/TextSpriteAsset.h"

#include <algorithm>

namespace engine {

TextSpriteAsset::~TextSpriteAsset() = default;

void TextSpriteAsset::Add(const std::string& name, Sprite* sprite) {
    for (auto& entry : sprites_)
        if (entry.first == name) {
            // Replacing in place keeps the entry's index, so text that uses the index still finds
            // it.
            entry.second = sprite;
            return;
        }
    sprites_.emplace_back(name, sprite);
}

void TextSpriteAsset::Remove(const std::string& name) {
    // Later entries move down by one index; an unknown name changes nothing.
    std::erase_if(sprites_, [&](const auto& entry) { return entry.first == name; });
}

Sprite* TextSpriteAsset::Find(std::string_view name) const {
    for (const auto& entry : sprites_)
        if (entry.first == name) return entry.second.Get();
    return nullptr;
}

Sprite* TextSpriteAsset::Get(int index) const {
    if (index < 0 || index >= int(sprites_.size())) return nullptr;
    return sprites_[size_t(index)].second.Get();
}

}  // namespace engine
