#pragma once
// One tab of a TabGroup: clicking it asks the group to select it. Its own events say when it became or stopped
// being the selected tab (pages hook their refresh there); Select and Deselect raise them and nothing else.
#include "engine/core/Component.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/data/SceneEvent.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/Image.h"

namespace game::Custom::UI {

class TabGroup;

class TabButton : public engine::Component, public engine::IPointerClickHandler {
    ENGINE_COMPONENT(TabButton)
public:
    void OnPointerClick(engine::PointerEventData& eventData) override;
    /// Raises `onTabSelected`.
    void Select();
    /// Raises `onTabDeselected`.
    void Deselect();

    engine::Ref<engine::Image> image;              ///< recoloured by the group
    engine::Ref<engine::GameObject> targetObject;  ///< the page shown while this tab is selected
    engine::SceneEvent<> onTabSelected;
    engine::SceneEvent<> onTabDeselected;

private:
    engine::Ref<TabGroup> _tabGroup;
};

}  // namespace game::Custom::UI
