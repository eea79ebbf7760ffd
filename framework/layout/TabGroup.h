#pragma once
// A row of tabs with one selected: the selected tab's image takes `_activeColor` and its page is shown, every
// other tab's image takes `_normalColor` and its page is hidden. The first tab is selected on the first frame
// when none is yet (quietly: no tab events).
#include <vector>

#include "engine/core/Component.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/math/Color.h"
#include "framework/layout/TabButton.h"

namespace game::Custom::UI {

class TabGroup : public engine::Component {
    ENGINE_COMPONENT(TabGroup)
public:
    void Start() override;
    /// Makes `tabButton` the selected tab: the previous one hears it is deselected, then `tabButton` that it is
    /// selected (also when it was selected already), and the looks and pages follow.
    void OnTabSelected(TabButton* tabButton);

private:
    void Refresh();

    engine::Color _normalColor;
    engine::Color _activeColor;
    std::vector<engine::Ref<TabButton>> _tabButtons;
    engine::Ref<TabButton> _selectedTab;
};

}  // namespace game::Custom::UI
