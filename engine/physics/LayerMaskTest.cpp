// Layer masks built from the project's layer names.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/data/FieldReader.h"
#include "engine/data/Json.h"
#include "engine/physics/LayerMask.h"

using namespace engine;

TEST(LayerMaskTest, MasksAreBuiltFromNamesAndUnknownNamesAddNothing) {
    // Layer names live outside the test, so the old name of layer 10 is saved here and put back by
    // the last line; later tests would otherwise find "Bot" there.
    const std::string saved = GameObject::LayerToName(10);
    GameObject::SetLayerName(10, "Bot");
    EXPECT_EQ(LayerMask::NameToLayer("Bot"), 10);
    EXPECT_EQ(LayerMask::NameToLayer("Nothing"), -1);
    EXPECT_EQ(LayerMask::LayerToName(10), "Bot");
    EXPECT_EQ(LayerMask::GetMask("Default", "Bot"), (1 << 0) | (1 << 10));
    EXPECT_EQ(LayerMask::GetMask("Bot", "Nothing"), 1 << 10);
    const std::vector<std::string> names = {"Water", "Bot"};
    EXPECT_EQ(LayerMask::GetMask(names), (1 << 4) | (1 << 10));
    LayerMask mask = LayerMask::GetMask({"Bot"});
    EXPECT_TRUE(mask.Contains(10));
    EXPECT_FALSE(mask.Contains(0));
    // Layer 32 is one past the last bit: the range check answers false before the shift, which
    // would be undefined for a 32-bit value.
    EXPECT_FALSE(mask.Contains(32));
    EXPECT_EQ(int(LayerMask(~mask)) & (1 << 10), 0);
    GameObject::SetLayerName(10, saved);
}

TEST(LayerMaskTest, ContentReadsNamesOneNameOrBitsAndReportsUnknownNames) {
    const std::string saved = GameObject::LayerToName(10);
    GameObject::SetLayerName(10, "Bot");
    struct Case {
        const char* json;
        int bits;
        bool reported;
    };
    // The number 1040 is 1024 + 16, the same bits as layers 10 and 4 by name. 4294967295 is 2^32 -
    // 1, all 32 bits set, which as an int is -1.
    const Case cases[] = {
        {R"(["Water", "Bot"])", (1 << 4) | (1 << 10), false},
        {R"("Bot")", 1 << 10, false},
        {"1040", 1040, false},
        {"-1", ~0, false},
        {"4294967295", ~0, false},
        {R"(["Bot", "Nothing"])", 1 << 10, true},
        {R"({"Bot": true})", 7, true},  // the wrong kind keeps what was there
    };
    for (const Case& c : cases) {
        // Starting from 7 tells a read that left the mask alone from one that cleared it.
        LayerMask mask = 7;
        FieldReader reader;
        mask.ReadField(ParseJson(c.json), reader);
        EXPECT_EQ(int(mask), c.bits) << c.json;
        EXPECT_EQ(!reader.error.empty(), c.reported) << c.json << ": " << reader.error;
    }
    GameObject::SetLayerName(10, saved);
}
