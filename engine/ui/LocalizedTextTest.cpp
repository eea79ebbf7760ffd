// A scene label written as a translation key shows the current language's text, or the key when the table lacks it.
#include "engine/ui/LocalizedText.h"

#include <gtest/gtest.h>

#include "engine/assets/LoadContext.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/data/Json.h"
#include "engine/scene/SceneLoader.h"
#include "engine/testing/TestWorld.h"
#include "engine/ui/Text.h"

namespace engine {

TEST(LocalizedTextTest, TheLabelShowsTheTextOfItsKeyAndAnUnknownKeyShowsItself) {
    testing::TestWorld world;
    // The first Text starts with a placeholder, so a match proves that the text was replaced. The
    // second sets no text at all, so the key it shows can come only from the LocalizedText beside
    // it.
    const Json scene = ParseJson(R"({"objects": [
        {"name": "Known", "components": [{"type": "Text", "fields": {"text": "placeholder"}},
                                         {"type": "LocalizedText", "fields": {"key": "no_internet_title"}}]},
        {"name": "Unknown", "components": [{"type": "Text"},
                                           {"type": "LocalizedText", "fields": {"key": "no_such_key"}}]}]})");
    LoadContext context("labels");
    ASSERT_TRUE(SceneLoader::BuildScene(scene, SceneManager::GetActiveScene(), context));
    // The labels are filled in by Start, which runs on the first frame and not while the scene is
    // built, so one step must pass before reading them.
    world.Step();
    EXPECT_EQ(GameObject::Find("Known")->GetComponent<Text>()->GetText(), "No internet connection");
    // A key the table lacks comes back unchanged, so the label shows the key itself.
    EXPECT_EQ(GameObject::Find("Unknown")->GetComponent<Text>()->GetText(), "no_such_key");
}

}  // namespace engine
