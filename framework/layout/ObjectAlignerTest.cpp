/*
 * Checks that the row is set out one frame late and counts only active entries. A helper component
 * shows one object during the first frame, and the second step then has to include it in the row
 * while a hidden object and a null entry take no place.
 */
#include "framework/layout/ObjectAligner.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/testing/TestWorld.h"
#include "framework/uianim/TestComponents.h"

namespace game {
namespace {

using engine::Vector3;

// Shows an object on its first frame, as scene set-up code does.
struct Revealer : engine::Component {
    engine::Ref<engine::GameObject> target;
    void Start() override { target->SetActive(true); }
};

TEST(ObjectAlignerTest, PlacesTheEntriesActiveOnceTheFirstFrameHasRun) {
    engine::testing::TestWorld world;
    engine::GameObject* row = engine::GameObject::Create("Podium");
    auto make = [&](const char* name, Vector3 position) {
        engine::GameObject* go = engine::GameObject::Create(name);
        go->GetTransform()->SetParent(row->GetTransform(), false);
        go->GetTransform()->SetLocalPosition(position);
        return go;
    };
    // Each object starts at x 9 and z 5, which no place in the row has, and with its own y, so a
    // move and a kept height both show.
    engine::GameObject* first = make("First", {9, 1, 5});
    engine::GameObject* hidden = make("Hidden", {9, 2, 5});
    engine::GameObject* late = make("Shown on the first frame", {9, 3, 5});
    engine::GameObject* fourth = make("Fourth", {9, 4, 5});
    hidden->SetActive(false);
    late->SetActive(false);
    auto* aligner = TestComponents::Add<ObjectAligner>(*row, R"({"step": 2.5})");
    aligner->objects = {first, hidden, nullptr, late, fourth};
    engine::GameObject::Create("Set-up")->AddComponent<Revealer>()->target = late;  // starts after the aligner

    world.Step();  // the first frame: the aligner's routine waits for the next one
    EXPECT_EQ(first->GetTransform()->GetLocalPosition(), Vector3(9, 1, 5));
    world.Step();
    EXPECT_EQ(first->GetTransform()->GetLocalPosition(), Vector3(0, 1, 0));
    EXPECT_EQ(late->GetTransform()->GetLocalPosition(), Vector3(2.5f, 3, 0));
    // Third active entry, so k is 2 and x is 2.5 × 2 = 5; the hidden and null entries before it
    // did not count.
    EXPECT_EQ(fourth->GetTransform()->GetLocalPosition(), Vector3(5, 4, 0));
    EXPECT_EQ(hidden->GetTransform()->GetLocalPosition(), Vector3(9, 2, 5)) << "skipped and left where it was";
}

}  // namespace
}  // namespace game
