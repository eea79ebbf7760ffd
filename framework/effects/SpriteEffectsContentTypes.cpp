/*
 * Hands the effect component types to the component registry in a single call.
 */
#include "framework/effects/SpriteEffectsContentTypes.h"

#include "engine/data/ComponentRegistry.h"
#include "framework/effects/BackgroundScroller.h"
#include "framework/effects/PatternScroller.h"
#include "framework/effects/SparkleGenerator.h"
#include "framework/effects/SpriteLuminosityNormalizer.h"
#include "framework/effects/SpriteOutline.h"
#include "framework/effects/SpriteShineAnimation.h"

namespace game {

// The types are template arguments, so a component added to this list also needs its header
// included above.
void SpriteEffectsContentTypes::Link() {
    engine::ComponentRegistry::Link<SpriteLuminosityNormalizer, SpriteShineAnimation, SpriteOutline, PatternScroller,
                                    BackgroundScroller, SparkleGenerator>();
}

}  // namespace game
