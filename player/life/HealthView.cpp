/*
 * Keeps a row of icons in step with the lives. Start subscribes to the change event and draws
 * once; each later event runs UpdateView, which rebuilds the row only when its length no longer
 * fits the maximum, then sets every sprite again.
 */
#include "player/life/HealthView.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace game {

FW_REGISTER_COMPONENT(HealthView, FW_FIELD(_health), FW_FIELD(_hpLayout), FW_FIELD(_fullSprite), FW_FIELD(_emptySprite))

void HealthView::Start() {
    Health* health = _health.Get();
    if (!health) return;
    health->onHealthChanged.Add(this, &HealthView::UpdateView);
    BuildIcons();
    UpdateView();
}

void HealthView::BuildIcons() {
    for (const engine::Ref<engine::Image>& icon : _hp)
        if (engine::Image* image = icon.Get()) {
            // Out of the layout now; gone at the end of the frame.
            image->GetGameObject()->SetActive(false);
            engine::Object::Destroy(image->GetGameObject());
        }
    _hp.clear();
    const Health* health = _health.Get();
    engine::Transform* layout = _hpLayout.Get();
    if (!health || !layout) return;
    for (int i = 0; i < health->Max(); ++i) {
        engine::RectTransform* rect = engine::RectTransform::CreateObject(ICON_NAME, layout);
        _hp.emplace_back(rect->GetGameObject()->AddComponent<engine::Image>());
    }
}

void HealthView::UpdateView() {
    const Health* health = _health.Get();
    if (!health) return;
    // A negative maximum counts as 0, matching the empty row that BuildIcons makes for it.
    if (int(_hp.size()) != std::max(health->Max(), 0)) BuildIcons();
    // With 0 or fewer lives no index is below the count, so all icons are empty.
    for (size_t i = 0; i < _hp.size(); ++i)
        if (engine::Image* image = _hp[i].Get())
            image->SetSprite(int(i) < health->Current() ? _fullSprite.Get() : _emptySprite.Get());
}

}  // namespace game
