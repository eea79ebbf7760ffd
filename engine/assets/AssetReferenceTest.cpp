/*
 * Checks how a sprite reference is read from JSON and which runtime key it then offers. The first
 * test reads a table of JSON values against the fixtures catalogue and compares GUID, key
 * validity, address and error text. The second builds references from a GUID in code and needs no
 * catalogue.
 */
#include "engine/assets/AssetReference.h"

#include <gtest/gtest.h>

#include "SourcePaths.h"
#include "engine/assets/ContentCatalog.h"
#include "engine/assets/ContentSystem.h"
#include "engine/assets/LoadContext.h"
#include "engine/testing/TestWorld.h"

namespace engine {
namespace {

TEST(AssetReference, ReadsAnAddressAGuidOrNothing) {
    testing::TestWorld world;
    // The root must be set before the first lookup, since the expected GUID and the address cases
    // depend on the fixtures there.
    ContentSystem::Get().SetRoot(FW_SOURCE_DIR "/engine/assets/fixtures");
    LoadContext file("scenes/Test.json");
    const std::string dot = ContentCatalog::DefaultGuid("Icons/Dot");
    struct Case {
        const char* json;
        std::string guid;
        const char* address;
        // Empty when the read must succeed, otherwise a piece of text that the reader's error has
        // to contain.
        const char* error;
    } cases[] = {
        {R"("Icons/Dot")", dot, "Icons/Dot", ""},
        {R"({"address": "Icons/Dot", "subObject": "dot"})", dot, "Icons/Dot", ""},
        {R"({"guid": "0123456789ABCDEF0123456789abcdef"})", "0123456789ABCDEF0123456789abcdef", "", ""},
        {R"("0123456789abcdef0123456789abcdef")", "0123456789abcdef0123456789abcdef", "", ""},
        {"null", "", "", ""},
        {R"("Icons/Nope")", "", "", "the asset catalogue has no address 'Icons/Nope'"},
        {R"({"guid": "12"})", "", "", "\"guid\" must be 32 hexadecimal digits"},
        {R"({"path": "x"})", "", "", "an asset reference has a text \"address\" or \"guid\""},
        {"7", "", "", "expected an address or {\"guid\": ..}, found the number 7"},
    };
    for (const auto& c : cases) {
        AssetReferenceSprite reference;
        FieldReader reader{&file, {}};
        reference.ReadField(Json::parse(c.json), reader);
        EXPECT_EQ(reference.AssetGUID(), c.guid) << c.json;
        // Validity follows the GUID alone: JSON null reads without an error and still leaves an
        // invalid key.
        EXPECT_EQ(reference.RuntimeKeyIsValid(), !c.guid.empty()) << c.json;
        if (*c.error == 0) {
            EXPECT_EQ(reader.error, "") << c.json;
            EXPECT_EQ(reference.Address(), c.address) << c.json;
        } else {
            // Only part of the message is compared, and the address is not checked for a failed
            // read.
            EXPECT_NE(reader.error.find(c.error), std::string::npos) << c.json << " -> " << reader.error;
        }
    }
}

TEST(AssetReference, TheRuntimeKeyNamesASubAsset) {
    AssetReferenceSprite reference("0123456789abcdef0123456789abcdef");
    EXPECT_EQ(reference.RuntimeKey(), "0123456789abcdef0123456789abcdef");
    reference.SetSubObjectName("white");
    // The sub-object goes in brackets after the GUID, the form that CatalogRuntime::Locate splits
    // again.
    EXPECT_EQ(reference.RuntimeKey(), "0123456789abcdef0123456789abcdef[white]");
    EXPECT_EQ(reference.TypeName(), "AssetReferenceSprite");
    EXPECT_FALSE(AssetReference("not a guid").RuntimeKeyIsValid());
    EXPECT_EQ(AssetReferenceT<Texture2D>().TypeName(), "AssetReferenceT<Texture2D>");
}

}  // namespace
}  // namespace engine
