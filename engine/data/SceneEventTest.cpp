/*
 * These tests wire events to a Probe component and check the outcome through its fields and the
 * test world's log. They cover which wirings are accepted and with what message, the order of
 * wired calls and listeners, passed and fixed arguments, exceptions, and targets or holders
 * destroyed before or during a raise. The fixture supplies one object with one Probe, and a local
 * component supplies an event that can destroy its own holder.
 */
#include "engine/data/SceneEvent.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/scene/fixtures/FixtureTypes.h"
#include "engine/testing/TestWorld.h"

namespace engine {
namespace {

using fixtures::Probe;

// Holds a wirable event; its Demolish destroys its own object at once.
class Demolisher : public Component {
    ENGINE_COMPONENT(Demolisher)
public:
    // Destroying the object takes this component and its onUse along, while onUse is still being
    // raised.
    void Demolish() { Object::DestroyImmediate(GetGameObject()); }
    SceneEvent<> onUse;
};

// Wiring finds methods by name through the registry, so Demolish must be listed here to be
// callable.
FW_REGISTER_COMPONENT(Demolisher, FW_METHOD(Demolish))

class SceneEventTest : public ::testing::Test {
protected:
    SceneEventTest() {
        go = GameObject::Create("Target");
        probe = go->AddComponent<Probe>();
        // The label shows up in the log as the speaker, which is what "target says hi" is matched
        // against later.
        probe->_label = "target";
    }
    testing::TestWorld world;
    GameObject* go = nullptr;
    Probe* probe = nullptr;
};

// All cases wire into the same float event, so accepted calls pile up: seven of the twelve wire.
TEST_F(SceneEventTest, WiringChecksTheMethodAndItsArgument) {
    SceneEvent<float> event;
    struct Case {
        Object* target;
        const char* method;
        CallArgument argument;
        const char* error;  // empty when it wires
    } cases[] = {
        {nullptr, "Use", CallArgument::None(), "the call has no target"},
        {probe, "Use", CallArgument::None(), ""},
        {probe, "SetSpeed", CallArgument::None(), ""},  // takes the event's float
        {probe, "SetCount", CallArgument::None(), "'SetCount' takes an int and the event passes a float"},
        {probe, "SetCount", CallArgument::Of(3), ""},
        {probe, "SetSpeed", CallArgument::Of(2), ""},  // a whole number serves a float
        {probe, "Say", CallArgument::Of(true), "'Say' takes a string, not a bool"},
        {probe, "Use", CallArgument::Of(1), "'Use' takes no argument, not an int"},
        {probe, "Fly", CallArgument::None(), "component 'Probe' has no method 'Fly' that content can call"},
        {go, "SetActive", CallArgument::Of(true), ""},
        {go, "Say", CallArgument::Of("hello"), ""},  // found on the object's components
        {probe, "SetEnabled", CallArgument::Of(false), ""},
    };
    int wired = 0;
    for (auto& c : cases) {
        std::string error;
        bool ok = event.AddPersistentCall(c.target, c.method, c.argument, error);
        EXPECT_EQ(ok, std::string(c.error).empty()) << c.method;
        EXPECT_EQ(error, c.error) << c.method;
        wired += ok;
    }
    // Refused calls must leave no entry behind, so the count equals the number of successes.
    EXPECT_EQ(event.GetPersistentEventCount(), wired);
}

TEST_F(SceneEventTest, WiredCallsRunInOrderBeforeListeners) {
    SceneEvent<float> event;
    std::string error;
    ASSERT_TRUE(event.AddPersistentCall(probe, "SetSpeed", CallArgument::None(), error));
    ASSERT_TRUE(event.AddPersistentCall(probe, "SetCount", CallArgument::Of(4), error));
    ASSERT_TRUE(event.AddPersistentCall(probe, "SetEnabled", CallArgument::Of(false), error));
    std::vector<std::string> seen;
    // The listener records the count it finds on the probe. Reading 4 proves that the wired
    // SetCount ran first.
    event.AddListener(
        [&](float v) { seen.push_back("listener " + std::to_string(int(v)) + " " + std::to_string(probe->_count)); });
    event.Invoke(7.0f);
    EXPECT_FLOAT_EQ(probe->_speed, 7.0f);
    EXPECT_FALSE(probe->IsEnabled());
    EXPECT_EQ(seen, (std::vector<std::string>{"listener 7 4"}));
    event.RemoveAllListeners();
    // The probe was disabled by the first raise, yet SetSpeed still reaches it: wired calls do not
    // depend on the enabled state.
    event.Invoke(1.0f);
    EXPECT_EQ(seen.size(), 1u);
    EXPECT_FLOAT_EQ(probe->_speed, 1.0f);  // wired calls stay
}

TEST_F(SceneEventTest, AVectorEventPassesItsValueOrAFixedOne) {
    SceneEvent<Vector2> joystick;
    std::string error;
    ASSERT_TRUE(joystick.AddPersistentCall(probe, "SetAim", CallArgument::None(), error)) << error;
    joystick.Invoke(Vector2(0.5f, -1));
    EXPECT_EQ(probe->_aim, Vector2(0.5f, -1));
    // A refused wiring on an event that already has a call; the error names both kinds, the
    // method's and the event's.
    EXPECT_FALSE(joystick.AddPersistentCall(probe, "SetSpeed", CallArgument::None(), error));
    EXPECT_EQ(error, "'SetSpeed' takes a float and the event passes a Vector2");
    // An event without an argument can still drive a method that takes one, provided the value is
    // fixed when wired.
    SceneEvent<> tap;
    ASSERT_TRUE(tap.AddPersistentCall(probe, "SetAim", CallArgument::Of(Vector2(2, 3)), error)) << error;
    tap.Invoke();
    EXPECT_EQ(probe->_aim, Vector2(2, 3));
}

TEST_F(SceneEventTest, AThrowingMethodIsLoggedAndTheNextCallRuns) {
    SceneEvent<std::string> event;
    std::string error;
    // The listener belongs to go, so it is dropped along with the object destroyed further down.
    event.AddListener(go, [](std::string) { throw std::runtime_error("listener broke"); });
    ASSERT_TRUE(event.AddPersistentCall(probe, "Say", CallArgument::None(), error));
    // The wired Say runs before the listener throws, and the raise returns normally with the
    // exception's text in the log.
    event.Invoke("hi");
    EXPECT_TRUE(world.LogContains("target says hi"));
    EXPECT_TRUE(world.LogContains("listener broke"));
    // The event outlives its target here; the stored reference then gives null and the call is
    // skipped.
    Object::DestroyImmediate(go);
    event.Invoke("again");  // target and owner gone: nothing runs
    EXPECT_FALSE(world.LogContains("target says again"));
}

TEST_F(SceneEventTest, AWiredCallMayDestroyTheEventsHolderAndTheListenersStillRun) {
    GameObject* holder = GameObject::Create("Holder");
    Demolisher* demolisher = holder->AddComponent<Demolisher>();
    // The raw holder pointer dangles after the raise, so this reference is what tells that the
    // object is gone.
    const Ref<GameObject> alive(holder);
    std::string error;
    ASSERT_TRUE(demolisher->onUse.AddPersistentCall(demolisher, "Demolish", CallArgument::None(), error)) << error;
    int heard = 0;
    // Added without an owner and capturing just a local, so the listener does not depend on the
    // holder being alive.
    demolisher->onUse.AddListener([&] { ++heard; });
    demolisher->onUse.Invoke();  // frees the event mid-raise: the sanitizer tree catches any touch after
    // The listener is heard although its event is gone, because Invoke takes a snapshot of the
    // listeners before the wired calls run.
    EXPECT_EQ(heard, 1);
    EXPECT_EQ(alive.Get(), nullptr);
}

}  // namespace
}  // namespace engine
