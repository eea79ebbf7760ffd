/*
 * Passes the layout component types to the component registry's Link in one call, so scene and
 * template files can name them without other code doing so.
 */
#include "framework/layout/LayoutContentTypes.h"

#include "engine/data/ComponentRegistry.h"
#include "framework/layout/AdaptiveGridLayoutController.h"
#include "framework/layout/FitModelsByAspectFOV.h"
#include "framework/layout/FitWorldContainerToCamera.h"
#include "framework/layout/FlexibleCellSize.h"
#include "framework/layout/ObjectAligner.h"
#include "framework/layout/ScrollRectAnimProxy.h"
#include "framework/layout/TabButton.h"
#include "framework/layout/TabGroup.h"

namespace game {

void LayoutContentTypes::Link() {
    // A new layout component that only scene or template files name has to join this list as well.
    engine::ComponentRegistry::Link<AdaptiveGridLayoutController, FlexibleCellSize, ObjectAligner, Custom::UI::TabGroup,
                                    Custom::UI::TabButton, ScrollRectAnimProxy, FitModelsByAspectFOV,
                                    FitWorldContainerToCamera>();
}

}  // namespace game
