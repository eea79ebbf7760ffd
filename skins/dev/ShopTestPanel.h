#pragma once
// The developer panel of the "Shop Test" scene: adds coins, and lists both stores' skins (id, name, purchase type,
// price, state) with a Buy and a Select button each, so purchases, selection and their saves can be tried without
// the shop screens. Rows are built on the first frame under the two list contents, named after the skin id
// ("Bike3/Buy", "Bike3/Select"), and follow every change of their store.
#include <string>

#include "engine/core/Component.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace game {

class ISkin;
class ISkinStore;

class ShopTestPanel : public engine::Component {
    ENGINE_COMPONENT(ShopTestPanel)

public:
    /// Source tag of the panel's purchases, as the skin shop's.
    static constexpr const char* SOURCE_TAG = "button_shop";

    /// Adds `_coinsToAdd` coins.
    void AddCoins();
    /// The row text of a skin in its store: id, name, purchase type, price and state.
    static std::string Describe(const ISkin& skin, const ISkinStore& store);

protected:
    void Start() override;

private:
    void BuildRows(ISkinStore& store, engine::RectTransform* list);
    void Refresh();

    int _coinsToAdd = 100;
    float _rowHeight = 56;
    int _fontSize = 26;
    engine::Ref<engine::RectTransform> _bikeList;
    engine::Ref<engine::RectTransform> _playerList;
};

}  // namespace game
