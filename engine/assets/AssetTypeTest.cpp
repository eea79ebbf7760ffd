/*
 * Checks that a type's name, its single shared record and its instance test agree for one small
 * texture.
 */
#include "engine/assets/AssetType.h"

#include <gtest/gtest.h>

#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"

namespace engine {
namespace {

TEST(AssetType, NamesAndTestsAnObjectByItsOwnType) {
    Texture2D texture(1, 1);
    // Seen through the base class, the texture must still report its own type, not Object.
    const Object& asObject = texture;
    EXPECT_EQ(TypeNameOf(asObject), "Texture2D");
    EXPECT_EQ(AssetTypeOf<Texture2D>().name, "Texture2D");
    EXPECT_EQ(AssetTypeOf<Texture2D>().fullName, "engine::Texture2D");
    // Compares addresses, because code such as CatalogRuntime::Acquire tells types apart by record
    // address.
    EXPECT_EQ(&AssetTypeOf<Texture2D>(), &AssetTypeOf<Texture2D>());
    EXPECT_TRUE(AssetTypeOf<Texture2D>().Accepts(&asObject));
    EXPECT_TRUE(AssetTypeOf<Object>().Accepts(&asObject));
    EXPECT_FALSE(AssetTypeOf<Sprite>().Accepts(&asObject));
    EXPECT_FALSE(AssetTypeOf<Texture2D>().Accepts(nullptr));
}

}  // namespace
}  // namespace engine
