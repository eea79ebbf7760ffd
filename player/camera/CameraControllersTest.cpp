// The camera's reactions: view and distance growing with speed, and touch drags on the right of the screen
// turning the follow rig, at the sensitivity the settings screen hands over.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/Camera.h"
#include "engine/render/FollowOrbitCamera.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/fixtures/UiFixtures.h"
#include "framework/audio/AudioManager.h"
#include "framework/settings/Settings.h"
#include "framework/testing/TestFields.h"
#include "player/camera/VyzoController.h"
#include "player/camera/VyzoFOVController.h"
#include "player/testing/BikeTestRig.h"
#include "player/testing/StubBike.h"
#include "sdk/platform/WebPlatform.h"

using namespace game;
using engine::GameObject;
using engine::TouchPhase;
using engine::Vector2;
using engine::Vector3;
using game::testing::AddWithFields;
using game::testing::StubBike;

namespace {

// Shared scene for the camera tests: a stub bike held at a chosen speed and a camera object
// carrying both the view and the follow rig. The pointers are plain views of components on those
// objects.
class CameraControllersTest : public ::testing::Test {
protected:
    // The bike object stays inactive until its body, stats and stub are all added and set, and
    // gravity is off so that nothing but Hold sets its motion.
    CameraControllersTest() {
        GameObject* root = GameObject::Create("Bike");
        root->SetActive(false);
        root->AddComponent<engine::Rigidbody>()->SetUseGravity(false);
        game::testing::SetFields(*root->AddComponent<BikeStatsComponent>(), R"({"_isPlayer": true})");
        bike = root->AddComponent<StubBike>();
        root->SetActive(true);
        GameObject* cameraObject = GameObject::Create("Camera");
        camera = cameraObject->AddComponent<engine::Camera>();
        cameraRig = cameraObject->AddComponent<engine::FollowOrbitCamera>();
        cameraRig->SetTarget(root->GetTransform());
    }

    /// The bike at speed percentage p (the rig's max speed is 10 m/s).
    void RideAt(float p) { bike->Hold(true, Vector3::zero(), Vector3(0, 0, p * game::testing::BikeRig::kMaxSpeed)); }

    // Members are initialised before the constructor body runs, so the rig already exists when the
    // body creates its objects.
    game::testing::BikeRig rig{false};
    StubBike* bike = nullptr;
    engine::Camera* camera = nullptr;
    engine::FollowOrbitCamera* cameraRig = nullptr;
};

// Checks both targets at, below and above max speed, then the easing. At p = 2 the view reaches 60
// + 20 * 2 = 100 degrees, while the distance counts only 1.5 and reaches 5 + 2 * 1.5 = 8 m.
TEST_F(CameraControllersTest, TheViewWidensWithSpeedAndTheDistanceGrowsAtHalfRateBeyondMaxSpeed) {
    struct Case {
        float p, fov, distance;
    };
    // 60..80 degrees and 5..7 m between standing and max speed.
    const Case cases[] = {{0.5f, 70, 6}, {1, 80, 7}, {2, 100, 8}};
    // At 50 per second one 0.02 s frame closes the whole gap.
    auto* controller = AddWithFields<VyzoFOVController>(
        "FOV", R"({"_camera": 1, "_cameraRig": 2, "_bikeController": 3, "_minFOV": 60, "_maxFOV": 80,
                   "_minDistance": 5, "_maxDistance": 7, "_smooth": 50})",
        {{1, camera}, {2, cameraRig}, {3, bike}});
    // One controller runs through all the cases, so each starts from the values the last one left;
    // the results are exact only because each frame closes the full gap.
    for (const Case& c : cases) {
        RideAt(c.p);
        rig.Step();
        EXPECT_NEAR(camera->GetFieldOfView(), c.fov, 1e-3f) << "p " << c.p;
        EXPECT_NEAR(cameraRig->GetDefaultDistance(), c.distance, 1e-3f) << "p " << c.p;
    }

    // Eased: at 5 per second a frame closes a tenth of the gap.
    game::testing::SetFields(*controller, R"({"_smooth": 5})");
    // Standing again, the targets are 60 degrees and 5 m. From 100 and 8, a tenth of each gap
    // gives 96 degrees and 7.7 m.
    RideAt(0);
    rig.Step();
    EXPECT_NEAR(camera->GetFieldOfView(), 100 - 40 * 0.1f, 1e-3f);
    EXPECT_NEAR(cameraRig->GetDefaultDistance(), 8 - 3 * 0.1f, 1e-3f);
}

// Adds an event system, a button and the touch controller to the camera scene. The base
// constructor has run by then, so cameraRig is ready to be handed over.
class TouchOrbitTest : public CameraControllersTest {
protected:
    TouchOrbitTest() {
        engine::testing::MakeEventSystem();
        engine::Canvas* canvas = engine::testing::MakeCanvas();
        // A button on the right half, where the camera listens.
        engine::RectTransform* button =
            engine::testing::MakeRect("Jump", canvas->GetTransform(),
                                      engine::testing::RectSpec{{0, 0}, {0, 0}, {0.5f, 0.5f}, {1700, 200}, {200, 200}});
        button->GetGameObject()->AddComponent<engine::Image>();
        controller = AddWithFields<VyzoController>("Touch Camera", R"({"_controlledCamera": 1, "m_TouchLimit": 2})",
                                                   {{1, cameraRig}});
        // One frame lets the controller's Start pick up the event system, without which no touch
        // would be listed; the orbit is then put back to zero.
        rig.Step();
        cameraRig->SetOrbit(0, 0);
    }
    // Only sets the finger's state; the controller reads it in the next rig.Step().
    void Touch(int finger, TouchPhase phase, Vector2 at) { engine::Input::System().SetTouch(finger, phase, at); }
    /// Yaw turned in the next frame.
    float TurnOfNextFrame() {
        // DeltaAngle gives the signed shortest turn, so a yaw that wraps round a full circle still
        // compares correctly.
        const float before = cameraRig->GetYaw();
        rig.Step();
        return engine::Mathf::DeltaAngle(before, cameraRig->GetYaw());
    }

    VyzoController* controller = nullptr;
};

// The first move is 100 pixels at sensitivity 0.5, a turn of 2.5 degrees. Going back 40 pixels at
// sensitivity 1 turns by -2, which shows that a new sensitivity applies from the next frame.
TEST_F(TouchOrbitTest, ADragOnTheRightTurnsByItsDeltaTimesBothSensitivities) {
    Touch(1, TouchPhase::Began, {1200, 500});
    EXPECT_FLOAT_EQ(TurnOfNextFrame(), 0);
    Touch(1, TouchPhase::Moved, {1300, 500});
    EXPECT_NEAR(TurnOfNextFrame(), 100 * 0.05f * 0.5f, 1e-4f);  // to the right: a positive turn
    controller->SetSensitivity(1);
    Touch(1, TouchPhase::Moved, {1260, 500});
    EXPECT_NEAR(TurnOfNextFrame(), -40 * 0.05f, 1e-4f);
}

// What counts is where a touch begins: moving on later does not get it listed. The button covers x
// 1600 to 1800 and y 100 to 300, so the second touch begins on it.
TEST_F(TouchOrbitTest, TouchesBegunOnTheLeftOrOverTheUiNeverTurnTheCamera) {
    struct Case {
        const char* what;
        Vector2 begin, move;
    };
    const Case cases[] = {
        {"left 40 %", {700, 500}, {800, 500}},
        {"over a button", {1700, 200}, {1750, 220}},
    };
    for (const Case& c : cases) {
        Touch(1, TouchPhase::Began, c.begin);
        rig.Step();
        Touch(1, TouchPhase::Moved, c.move);
        EXPECT_FLOAT_EQ(TurnOfNextFrame(), 0) << c.what;
        EXPECT_TRUE(controller->ListedTouches().empty()) << c.what;
        // No finger is listed, so this ending does not arm the skip of the next move and the
        // following case starts fresh.
        Touch(1, TouchPhase::Ended, c.move);
        rig.Step();
    }
}

// Finger 2's move to 1500 uses up the skip left by finger 1, so only the next 100 pixels, from
// 1500 to 1600, turn the camera, by 2.5 degrees.
TEST_F(TouchOrbitTest, TheFirstMoveAfterAnEndedDragIsSkipped) {
    Touch(1, TouchPhase::Began, {1200, 500});
    rig.Step();
    Touch(1, TouchPhase::Ended, {1200, 500});
    rig.Step();
    Touch(2, TouchPhase::Began, {1400, 500});
    rig.Step();
    Touch(2, TouchPhase::Moved, {1500, 500});
    EXPECT_FLOAT_EQ(TurnOfNextFrame(), 0);
    Touch(2, TouchPhase::Moved, {1600, 500});
    EXPECT_NEAR(TurnOfNextFrame(), 100 * 0.05f * 0.5f, 1e-4f);
}

// While some finger is listed, the end of any touch cancels the frame's turn, even that of an
// unlisted one. Finger 1 stays listed, which leaves one place under the limit for finger 2 and
// none for 3 and 4.
TEST_F(TouchOrbitTest, AnotherTouchEndingZeroesTheFrameAndAtMostTheLimitOfFingersIsListed) {
    Touch(1, TouchPhase::Began, {1200, 500});
    Touch(5, TouchPhase::Began, {300, 300});  // the joystick's finger, never listed
    rig.Step();
    Touch(1, TouchPhase::Moved, {1300, 500});
    Touch(5, TouchPhase::Ended, {300, 300});
    EXPECT_FLOAT_EQ(TurnOfNextFrame(), 0);

    Touch(2, TouchPhase::Began, {1300, 600});
    Touch(3, TouchPhase::Began, {1400, 700});
    Touch(4, TouchPhase::Began, {1500, 800});
    rig.Step();
    EXPECT_EQ(controller->ListedTouches(), (std::vector<std::string>{"1", "2"}));  // the limit is 2 here
}

// Follows the value from the saved preference through Settings to the controller, then from the
// slider, and finally checks that a drag uses it: 100 * 0.05 * 0.8 = 4 degrees.
TEST_F(TouchOrbitTest, TheSettingsScreenHandsTheSavedSensitivityToTheTouchCamera) {
    AudioManager::Instance();
    sdk::WebPlatform::SetDeviceType(sdk::DeviceType::Mobile);
    engine::PlayerPrefs::SetFloat("MobileSensitivity", 0.2f);
    auto* slider = GameObject::Create("Sensitivity")->AddComponent<engine::Slider>();
    AddWithFields<Settings>("Settings", R"({"_sensitivitySlider": 1, "_cameraController": 2})",
                            {{1, slider}, {2, controller}});
    rig.Step();
    EXPECT_FLOAT_EQ(controller->sensitivity, 0.2f);
    slider->SetValue(0.8f);
    EXPECT_FLOAT_EQ(controller->sensitivity, 0.8f);

    Touch(1, TouchPhase::Began, {1200, 500});
    rig.Step();
    Touch(1, TouchPhase::Moved, {1300, 500});
    EXPECT_NEAR(TurnOfNextFrame(), 100 * 0.05f * 0.8f, 1e-4f);
    // The device type is set statically and would otherwise carry over into later tests in the
    // same process.
    sdk::WebPlatform::SetDeviceType(sdk::DeviceType::Desktop);
}

}  // namespace
