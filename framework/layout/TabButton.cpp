/*
 * Passes a click on to the tab's group, which calls back Deselect on the old tab and Select on the
 * new one; a tab without a group ignores clicks.
 */
#include "framework/layout/TabButton.h"

#include "framework/layout/TabGroup.h"

namespace game::Custom::UI {

FW_REGISTER_COMPONENT(TabButton, FW_FIELD(image), FW_FIELD(targetObject), FW_FIELD(_tabGroup), FW_FIELD(onTabSelected),
                      FW_FIELD(onTabDeselected), FW_METHOD(Select), FW_METHOD(Deselect))

void TabButton::OnPointerClick(engine::PointerEventData&) {
    if (TabGroup* group = _tabGroup.Get()) group->OnTabSelected(this);
}

void TabButton::Select() {
    onTabSelected.Invoke();
}

void TabButton::Deselect() {
    onTabDeselected.Invoke();
}

}  // namespace game::Custom::UI
