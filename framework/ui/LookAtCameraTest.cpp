// The billboard: when it turns (its cadence), and which way (back to the camera, upright with _lockX).
#include "framework/ui/LookAtCamera.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/testing/TestWorld.h"
#include "framework/startup/ServiceLocator.h"
#include "framework/ticking/TickManager.h"

using namespace game;
using engine::Vector3;

namespace {

class LookAtCameraTest : public ::testing::Test {
protected:
    // The manager has to be registered before a label is made, because OnEnable fetches it from
    // the locator. The tag is what lets Camera::main() find the camera.
    LookAtCameraTest() {
        ServiceLocator::Initialize();
        auto* ticks = engine::GameObject::Create("TickManager")->AddComponent<TickManager>();
        ServiceLocator::Current()->Register<TickManager>(*ticks);
        engine::GameObject* cameraObject = engine::GameObject::Create("Main Camera");
        cameraObject->SetTag("MainCamera");
        cameraObject->AddComponent<engine::Camera>();
        camera = cameraObject->GetTransform();
        camera->SetPosition(Vector3(0, 0, -10));
    }
    // The body runs before the members are destroyed, so the locator is initialised again while
    // the world still exists.
    ~LookAtCameraTest() override { ServiceLocator::Initialize(); }

    LookAtCamera* Label(int updateEveryFrames, bool lockX = false) {
        engine::GameObject* object = engine::GameObject::Create("Label");
        // The object stays inactive while the component is added and set up, so the cadence and
        // the lock are in place before OnEnable and the first tick.
        object->SetActive(false);
        auto* look = object->AddComponent<LookAtCamera>();
        look->SetUpdateEveryFrames(updateEveryFrames);
        look->SetLockX(lockX);
        object->SetActive(true);
        return look;
    }
    // Moves the camera around the label every frame and returns the frames (counted from 1) in which it turned.
    std::vector<int> TurningFrames(LookAtCamera* look, int frames) {
        std::vector<int> turned;
        engine::Transform* label = look->GetTransform();
        for (int frame = 1; frame <= frames; ++frame) {
            camera->SetPosition(Vector3(float(++cameraStep), 0, -10));  // never the same place twice
            const engine::Quaternion before = label->GetRotation();
            world.Step();
            // The camera moved before the step, so a turn must change the rotation, and an
            // unchanged rotation means the tick was skipped.
            if (label->GetRotation() != before) turned.push_back(frame);
        }
        return turned;
    }

    engine::testing::TestWorld world;
    engine::Transform* camera = nullptr;
    // Kept across calls, so that a second TurningFrames call goes on to new camera positions
    // instead of repeating the earlier ones.
    int cameraStep = 0;
};

}  // namespace

TEST_F(LookAtCameraTest, TurnsOnTheFirstLateTickAfterBeingEnabledThenOnItsCadence) {
    struct Case {
        int updateEveryFrames;
        std::vector<int> frames;
    };
    // With 4, three ticks are skipped after each turn, giving 1, 5, 9. Both 1 and 0 skip none, so
    // the label turns on all ten frames.
    for (const Case& c : {Case{4, {1, 5, 9}}, Case{2, {1, 3, 5, 7, 9}}, Case{1, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}},
                          Case{0, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}}}) {
        SCOPED_TRACE(c.updateEveryFrames);
        LookAtCamera* look = Label(c.updateEveryFrames);
        EXPECT_EQ(TurningFrames(look, 10), c.frames);
        // Removes this case's label and steps a frame before the next case makes its own.
        engine::Object::Destroy(look->GetGameObject());
        world.Step();
    }
}

TEST_F(LookAtCameraTest, BeingEnabledAgainRestartsTheCadence) {
    LookAtCamera* look = Label(4);
    // Frame 1 turns and sets the counter to 3, and frame 2 lowers it to 2. If enabling did not
    // reset it, the label would next turn on frame 3 after being enabled again, not on frame 1.
    EXPECT_EQ(TurningFrames(look, 2), (std::vector<int>{1}));
    look->SetEnabled(false);
    EXPECT_TRUE(TurningFrames(look, 5).empty()) << "no turns while disabled";
    look->SetEnabled(true);
    EXPECT_EQ(TurningFrames(look, 5), (std::vector<int>{1, 5}));
}

TEST_F(LookAtCameraTest, ItsBackFacesTheCameraAndWithLockXItStaysUpright) {
    // Off to the side and above, so both yaw and pitch are needed. The squared distance is 36 + 64
    // + 36 = 136, of which 72 is horizontal.
    camera->SetPosition(Vector3(6, 8, -6));
    const Vector3 toCamera = (camera->GetPosition() - Vector3(0, 0, 0)).Normalized();

    LookAtCamera* free = Label(4);
    LookAtCamera* upright = Label(4, true);
    world.Step();

    const Vector3 forward = free->GetTransform()->GetForward();
    EXPECT_NEAR(Vector3::Dot(forward, toCamera), -1.0f, 1e-4f) << "the front points away, the back at the camera";
    // Without roll, the dot product of the two up vectors is the cosine of the pitch, which is
    // horizontal distance over full distance: sqrt(72 / 136), about 0.73.
    EXPECT_NEAR(Vector3::Dot(free->GetTransform()->GetUp(), Vector3::up()), std::sqrt(72.0f / 136.0f), 1e-4f)
        << "pitched towards the camera, without roll";

    const Vector3 flat = upright->GetTransform()->GetForward();
    EXPECT_NEAR(flat.y, 0.0f, 1e-5f);
    // The expected direction is away from the camera with the height removed, so the locked label
    // still follows the camera's yaw.
    EXPECT_NEAR(Vector3::Dot(flat, Vector3(-toCamera.x, 0, -toCamera.z).Normalized()), 1.0f, 1e-4f);
    EXPECT_EQ(upright->GetTransform()->GetUp(), Vector3::up());
}

TEST_F(LookAtCameraTest, ACameraThatComesLaterIsFoundOnTheNextTurn) {
    // With its only camera inactive the scene has no main camera, so the label's Awake finds none
    // and the first tick leaves the rotation alone.
    camera->GetGameObject()->SetActive(false);
    // A cadence of 1 makes the very next frame a turning one, so the lookup is repeated at once.
    LookAtCamera* look = Label(1);
    world.Step();
    EXPECT_EQ(look->GetTransform()->GetRotation(), engine::Quaternion::identity());

    camera->GetGameObject()->SetActive(true);
    camera->SetPosition(Vector3(0, 0, -10));
    world.Step();
    // The camera is at z = -10, so facing away from it means looking along +z.
    EXPECT_EQ(look->GetTransform()->GetForward(), Vector3(0, 0, 1));
}
