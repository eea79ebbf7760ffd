#pragma once
// A skin over its configuration asset, which it reads through and never changes.
#include "skins/config/SkinConfig.h"
#include "skins/store/ISkin.h"

namespace game {

class Skin : public ISkin {
public:
    /// A skin of `config`, which must outlive it (configuration assets are kept for the run).
    explicit Skin(const SkinConfig& config);

    /// Raised by Select and Deselect, which nothing calls.
    engine::Event<> onSelectedEvent;

    const std::string& Id() const override { return _id; }
    const std::string& ProductId() const override { return _config->productId; }
    const std::string& Name() const override { return _config->skinName; }
    int Price() const override { return _config->price; }
    const engine::AssetReferenceSprite& SpriteReference() const override { return _config->spriteReference; }
    game::PurchaseType PurchaseType() const override { return _config->purchaseType; }
    game::SkinType SkinType() const override { return _config->skinType; }
    int ViewedAds() const override { return _viewedAds; }
    bool IsBought() const override { return _isBought; }
    bool Selected() const override { return _selected; }

    void Buy() override;
    void GetForFree() override;
    void IncreaseViewedAds() override;
    void Setup(bool isBought, int viewedAds) override;
    void Remove() override;

    void Select();
    void Deselect();

private:
    std::string _id;
    int _viewedAds = 0;
    bool _isBought = false;
    bool _selected = false;
    const SkinConfig* _config;
};

}  // namespace game
