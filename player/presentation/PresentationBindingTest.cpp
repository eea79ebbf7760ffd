// Binding a bike model's presentation parts to the vehicle: each needs the bike, and the pedalling sound moves
// from the vehicle's old source to the one it is given.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Errors.h"
#include "engine/core/GameObject.h"
#include "engine/testing/TestWorld.h"
#include "player/bike/BikeController.h"
#include "player/presentation/AnimalAnimator.h"
#include "player/presentation/BikeAnimation.h"
#include "player/presentation/PedalingSound.h"

using namespace game;

namespace {

// Gives each test a fresh world with an inactive bike, a bare model object to add parts to, and
// one clip shared by the sources.
class PresentationBindingTest : public ::testing::Test {
protected:
    PresentationBindingTest() {
        // Only held on to by the parts: it never runs here.
        engine::GameObject* owner = engine::GameObject::Create("Bike");
        // Switched off before the controller is added, so the controller is not active even for a
        // moment.
        owner->SetActive(false);
        bike = owner->AddComponent<BikeController>();
        model = engine::GameObject::Create("Model");
    }
    ~PresentationBindingTest() override {
        // The fixture created the clip itself, so it destroys it here, while the world is still
        // up.
        engine::Object::DestroyImmediate(clip);
        world.Shutdown();
    }

    engine::AudioSource* PlayingSource(const std::string& name) {
        auto* source = engine::GameObject::Create(name)->AddComponent<engine::AudioSource>();
        source->SetClip(clip);
        // Looping keeps the source from running out by itself, so a source found stopped was
        // stopped by the code under test.
        source->SetLoop(true);
        source->Play();
        return source;
    }

    // Declared before the clip, whose initializer already creates an engine object.
    engine::testing::TestWorld world;
    engine::AudioClip* clip = engine::AudioClip::CreateSilent("Pedalling", 1);
    BikeController* bike = nullptr;
    engine::GameObject* model = nullptr;
};

TEST_F(PresentationBindingTest, EachPartRefusesToBindWithoutABike) {
    // Each lambda adds its part only when called, so a refusal by one leaves the others still to
    // be tried.
    const std::function<void()> calls[] = {
        [&] { model->AddComponent<BikeAnimation>()->Initialize(nullptr); },
        [&] { model->AddComponent<AnimalAnimator>()->Initialize(nullptr); },
        [&] { model->AddComponent<PedalingSound>()->Initialize(nullptr, nullptr); },
    };
    for (const auto& call : calls) {
        try {
            call();
            // Reached only if Initialize returned normally. It records the failure without leaving
            // the loop, so the remaining parts are checked too.
            ADD_FAILURE() << "bound without a bike";
        } catch (const engine::ArgumentError& e) {
            // The name tells this refusal from another argument error. An exception of an
            // unrelated type is not caught here and fails the test.
            EXPECT_EQ(e.ParamName(), "bikeController");
        }
    }
}

TEST_F(PresentationBindingTest, ANewSourceStopsAndEmptiesTheOldOneAndNoSourceKeepsTheBoundOne) {
    auto* sound = model->AddComponent<PedalingSound>();
    engine::AudioSource* first = PlayingSource("First");
    engine::AudioSource* second = PlayingSource("Second");

    sound->Initialize(bike, first);
    EXPECT_EQ(sound->BoundSource(), first);
    EXPECT_EQ(sound->BoundBike(), bike);
    sound->Initialize(bike, first);  // the same source again: left playing
    EXPECT_TRUE(first->IsPlaying());
    EXPECT_EQ(first->GetClip(), clip);

    sound->Initialize(bike, second);
    EXPECT_EQ(sound->BoundSource(), second);
    EXPECT_FALSE(first->IsPlaying());
    EXPECT_EQ(first->GetClip(), nullptr);
    // Binding does not touch the new source's playback; its clip is set later, when the sound
    // component is enabled.
    EXPECT_TRUE(second->IsPlaying());

    // A null source is a valid argument, unlike a null bike: the bike is bound again and the
    // source is left as it was.
    sound->Initialize(bike, nullptr);
    EXPECT_EQ(sound->BoundSource(), second);
    EXPECT_TRUE(second->IsPlaying());
}

}  // namespace
