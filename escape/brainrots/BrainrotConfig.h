#pragma once
// One brainrot kind of Escape For Brainrots, a configuration asset in the resource folder "Escape Brainrots". The
// sprite is resolved by BrainrotConfigService from the mode's preloaded label.
#include "engine/assets/AssetReference.h"
#include "engine/assets/ScriptableObject.h"
#include "engine/core/Object.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/render/Sprite.h"
#include "escape/brainrots/Rarity.h"

namespace game {

class BrainrotConfig : public engine::ScriptableObject {
    ENGINE_ASSET(BrainrotConfig)
public:
    /// The kind's key in saves and in the collection book.
    int _id = 0;
    /// The kind's sprite in the asset catalogue.
    engine::AssetReferenceSprite _spriteReference;
    /// The resolved sprite; set by BrainrotConfigService::Initialize, never by content.
    engine::Ref<engine::Sprite> _sprite;
    Rarity _rarity = Rarity::Common;
};

}  // namespace game
