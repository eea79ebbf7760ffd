/*
 * Checks lookups, formatting, language switches and once-only logging against the fixture texts.
 * Each test begins in "en" and changes the language through Localization, while the TestWorld
 * member supplies the log counts that show how often a problem was reported.
 */
#include "engine/assets/Localization.h"

#include <gtest/gtest.h>

#include "SourcePaths.h"
#include "engine/assets/ContentSystem.h"
#include "engine/testing/TestWorld.h"

namespace engine {
namespace {

class LocalizationTest : public ::testing::Test {
protected:
    // Members are built before this body runs, so the TestWorld already exists when the root is
    // set.
    LocalizationTest() { ContentSystem::Get().SetRoot(FW_SOURCE_DIR "/engine/assets/fixtures"); }
    testing::TestWorld world;
};

TEST_F(LocalizationTest, TextsComeFromTheCurrentLanguageWithFormatArguments) {
    EXPECT_EQ(Localization::GetLanguage(), "en");
    EXPECT_EQ(Localization::Get("Buy"), "Buy");
    EXPECT_EQ(Localization::Get("Go to world", 3), "Go to world 3");
    EXPECT_EQ(Localization::Get("VIP Club/VIP free in x d", 12), "Free in 12 d");
    Localization::SetLanguage("de");
    EXPECT_EQ(Localization::Get("Buy"), "Kaufen");
    EXPECT_EQ(Localization::Get("Go to world", 2), "Zur Welt 2");
    std::string text;
    // The German table lacks this key, and there is no fallback to the English one.
    EXPECT_FALSE(Localization::TryGet("VIP Club/VIP free soon", text));
    Localization::SetLanguage("en");
    EXPECT_TRUE(Localization::TryGet("VIP Club/VIP free soon", text));
    EXPECT_EQ(text, "Free soon");
    EXPECT_TRUE(Localization::Has("Buy"));
    EXPECT_FALSE(Localization::Has("Sell"));
    // A value that is not a text is reported when the table loads and left out.
    EXPECT_EQ(world.LogCount("Content error in 'texts/en.json': the text of 'Count' is not a text"), 1);
}

TEST_F(LocalizationTest, AMissingKeyShowsTheKeyAndIsLoggedOncePerLanguage) {
    EXPECT_EQ(Localization::Get("Sell"), "Sell");
    EXPECT_EQ(Localization::Get("Sell"), "Sell");
    // The overload with arguments first fetches "Sell" through the plain Get, then formats it;
    // without a placeholder the 5 goes unused.
    EXPECT_EQ(Localization::Get("Sell", 5), "Sell");
    EXPECT_EQ(world.LogCount("Localization: no text for the key 'Sell' in the language 'en'"), 1);
    // The brace is never closed, so Format throws and the raw text comes back. The second call has
    // another argument but the same language and key, so it adds no log entry.
    EXPECT_EQ(Localization::Get("Broken format", 1), "Value {0");
    EXPECT_EQ(Localization::Get("Broken format", 2), "Value {0");
    EXPECT_EQ(world.LogCount("the text of 'Broken format' in the language 'en' is not a valid format"), 1);
    Localization::SetLanguage("fr");
    // Without a table for "fr" two separate problems are logged, the absent table and the absent
    // key, each once despite two calls.
    EXPECT_EQ(Localization::Get("Buy"), "Buy");
    EXPECT_EQ(Localization::Get("Buy"), "Buy");
    EXPECT_EQ(world.LogCount("there is no translation table for the language 'fr'"), 1);
    EXPECT_EQ(world.LogCount("no text for the key 'Buy' in the language 'fr'"), 1);
}

}  // namespace
}  // namespace engine
