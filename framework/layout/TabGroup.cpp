/*
 * Keeps one tab selected and makes the colours and pages follow it. A click reaches OnTabSelected,
 * which raises the tabs' events and then lets Refresh repaint the whole row from `_selectedTab`.
 */
#include "framework/layout/TabGroup.h"

#include "engine/core/GameObject.h"

namespace game::Custom::UI {

FW_REGISTER_COMPONENT(TabGroup, FW_FIELD(_normalColor), FW_FIELD(_activeColor), FW_FIELD(_tabButtons),
                      FW_FIELD(_selectedTab), FW_METHOD(OnTabSelected))

void TabGroup::Start() {
    // A tab selected already is kept, and a missing first entry selects nothing, even if later
    // entries exist.
    if (_selectedTab || _tabButtons.empty() || !_tabButtons.front()) return;
    _selectedTab = _tabButtons.front();
    Refresh();
}

void TabGroup::OnTabSelected(TabButton* tabButton) {
    if (!tabButton) return;
    // The tabs' listeners may take tabs away, so hold the new one weakly across the previous one's event.
    engine::Ref<TabButton> chosen(tabButton);
    if (TabButton* previous = _selectedTab.Get()) previous->Deselect();
    _selectedTab = chosen;
    if (TabButton* tab = chosen.Get()) tab->Select();
    // Runs after both events, so their listeners still see the old pages. It reads `_selectedTab`
    // afresh, so a selection made by a Select listener stands.
    Refresh();
}

void TabGroup::Refresh() {
    TabButton* selected = _selectedTab.Get();
    for (const auto& ref : _tabButtons) {
        TabButton* button = ref.Get();
        if (!button) continue;
        const bool isSelected = button == selected;
        if (engine::Image* image = button->image.Get()) image->SetColor(isSelected ? _activeColor : _normalColor);
        if (engine::GameObject* page = button->targetObject.Get()) page->SetActive(isSelected);
    }
}

}  // namespace game::Custom::UI
