// Shown only when the remote flag is on: at once when the configuration is loaded, else when it loads; never
// touched again once destroyed.
#include "framework/platform/SetterActiveByRemoteConfig.h"

#include <gtest/gtest.h>

#include <map>

#include "engine/core/Errors.h"
#include "engine/testing/TestWorld.h"
#include "framework/remoteconfig/IRemoteConfig.h"
#include "framework/startup/ServiceLocator.h"
#include "framework/testing/TestFields.h"

using namespace game;

namespace {

// Stands in for the remote configuration with a plain map, and lets a test choose the moment of
// loading.
class FakeRemoteConfig : public IRemoteConfig, public IGameService {
public:
    std::map<std::string, std::string> values;
    bool loaded = false;

    // Sets the flag before notifying, so a handler that asks IsLoaded gets true.
    void Load() {
        loaded = true;
        Loaded.Invoke();
    }
    void Initialize() override { onInitialized.Invoke(); }
    bool IsLoaded() const override { return loaded; }
    void LoadConfig() override {}
    bool GetBool(const std::string& key) override {
        auto it = values.find(key);
        if (it == values.end()) return false;
        // Only the exact words "true" and "false" are accepted; an absent key has already returned
        // false without an error.
        if (it->second != "true" && it->second != "false")
            throw engine::FormatError("ConfigValue '" + it->second + "' is not a boolean value");
        return it->second == "true";
    }
    std::string GetString(const std::string& key) override { return values.count(key) ? values[key] : ""; }
    int GetInt(const std::string&) override { return 0; }
    float GetFloat(const std::string&) override { return 0; }
};

// Registers a fresh fake for each test, and keeps a plain pointer to it so the test can change
// values and trigger the load.
class SetterActiveByRemoteConfigTest : public ::testing::Test {
protected:
    SetterActiveByRemoteConfigTest() {
        ServiceLocator::Initialize();
        auto owned = std::make_unique<FakeRemoteConfig>();
        // Taken before the move, after which owned is null and the locator holds the object.
        remote = owned.get();
        ServiceLocator::Current()->Register<IRemoteConfig>(std::move(owned));
    }
    // The world member is destroyed after this body, so a setter torn down with it meets the check
    // in Unsubscribe that its service is still the registered one.
    ~SetterActiveByRemoteConfigTest() override { ServiceLocator::Initialize(); }

    // The key is pasted into the JSON without escaping, so it must not contain quotes or
    // backslashes.
    static engine::GameObject* Make(const char* key) {
        return game::testing::AddWithFields<SetterActiveByRemoteConfig>("Offer button",
                                                                        std::string(R"({"_key": ")") + key + R"("})")
            ->GetGameObject();
    }

    engine::testing::TestWorld world;
    FakeRemoteConfig* remote = nullptr;
};

// Covers the branch of Awake that applies the flag without subscribing.
TEST_F(SetterActiveByRemoteConfigTest, ALoadedConfigurationDecidesAtOnce) {
    remote->values = {{"show_offer", "true"}, {"show_wheel", "false"}, {"broken", "yes"}};
    // Set directly rather than through Load, so no event is raised and only Awake can have shown
    // the object.
    remote->loaded = true;
    const struct {
        const char* key;
        bool active;
    } cases[] = {{"show_offer", true}, {"show_wheel", false}, {"absent", false}, {"broken", false}};
    for (const auto& c : cases)
        EXPECT_EQ(Make(c.key)->IsActiveSelf(), c.active) << c.key;
    // The "broken" row makes GetBool throw; Apply catches that, logs it and leaves the object
    // hidden.
    EXPECT_TRUE(world.LogContains("ConfigValue 'yes' is not a boolean value"));
}

TEST_F(SetterActiveByRemoteConfigTest, HiddenUntilTheConfigurationLoadsThenShownIfTheFlagIsOn) {
    remote->values = {{"show_offer", "true"}, {"show_wheel", "false"}};
    engine::GameObject* offer = Make("show_offer");
    engine::GameObject* wheel = Make("show_wheel");
    // A passing frame alone must not reveal anything while the configuration is not loaded.
    world.Step();
    EXPECT_FALSE(offer->IsActiveSelf());
    EXPECT_FALSE(wheel->IsActiveSelf());
    // Runs both handlers inside this call, so the results can be checked without another step.
    remote->Load();
    EXPECT_TRUE(offer->IsActiveSelf());
    EXPECT_FALSE(wheel->IsActiveSelf());
}

TEST_F(SetterActiveByRemoteConfigTest, AnObjectDestroyedBeforeTheLoadIsLeftAlone) {
    remote->values = {{"show_offer", "true"}};
    engine::GameObject* offer = Make("show_offer");
    // Confirms that Awake did subscribe; otherwise the zero below would prove nothing.
    EXPECT_EQ(remote->Loaded.Count(), 1u);
    engine::Object::Destroy(offer);
    world.Step();
    // It took its subscription with it.
    EXPECT_EQ(remote->Loaded.Count(), 0u);
    EXPECT_FALSE(remote->Loaded.HasHandlers());
    // Loading after the destruction must reach no handler and log no error.
    remote->Load();
    EXPECT_TRUE(world.Errors().empty()) << world.Errors().front();
}

}  // namespace
