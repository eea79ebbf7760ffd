/*
 * Loads fixture scenes from disk and checks the objects, field values and log text that come out.
 * The fixture points the content root at the fixtures directory and installs scene file loading
 * before a test body runs, so a scene name passed to Load resolves to a file there. Much of the
 * evidence is the log: probes write their lifecycle messages to it and problems in the content
 * arrive as errors, and two helpers filter these kinds apart. Timing matters throughout: Awake and
 * OnEnable are expected as soon as a load returns, Start after the next world.Step.
 */
#include "engine/scene/SceneLoader.h"

#include <gtest/gtest.h>

#include "SourcePaths.h"
#include "engine/assets/ContentSystem.h"
#include "engine/assets/Resources.h"
#include "engine/assets/Templates.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/scene/SceneFiles.h"
#include "engine/scene/fixtures/FixtureTypes.h"
#include "engine/testing/TestWorld.h"

namespace engine {
namespace {

using fixtures::Probe;
using fixtures::ProbeChild;
using fixtures::ProbeConfig;

class SceneLoaderTest : public ::testing::Test {
protected:
    // The world member is constructed before this body runs, so the content root and the scene
    // files are set up inside an existing test world.
    SceneLoaderTest() {
        ContentSystem::Get().SetRoot(FW_SOURCE_DIR "/engine/scene/fixtures");
        SceneFiles::Install();
    }

    // Uses the immediate load, so the Awake and OnEnable messages of the scene are in the log by
    // the time this returns.
    Scene& Load(const std::string& name) {
        Scene* scene = SceneManager::LoadSceneImmediate(name);
        EXPECT_NE(scene, nullptr) << name;
        return *scene;
    }
    // Looks at roots alone, not at children, and takes the first exact name match. Null when there
    // is none, which the tests assert on before using the result.
    static GameObject* Root(Scene& scene, const std::string& name) {
        for (GameObject* go : scene.GetRootGameObjects())
            if (go->GetName() == name) return go;
        return nullptr;
    }
    // Messages of the log that begin with one of the lifecycle words, in order.
    std::vector<std::string> Lifecycle() const {
        // rfind with position 0 is a prefix test, so "counter says hi" is dropped while "Start
        // first" is kept. The log is read from its beginning on each call, so a later call repeats
        // the earlier messages.
        std::vector<std::string> out;
        for (const auto& e : world.Log())
            for (const char* word : {"Awake ", "OnEnable ", "Start ", "OnDestroy "})
                if (e.message.rfind(word, 0) == 0) out.push_back(e.message);
        return out;
    }
    // Keeps the errors with the content marker anywhere in their text. Other errors are left out
    // here, so a test that must see none at all checks world.Errors() itself.
    std::vector<std::string> ContentErrors() const {
        std::vector<std::string> out;
        for (const auto& e : world.Errors())
            if (e.find("Content error") != std::string::npos) out.push_back(e);
        return out;
    }

    testing::TestWorld world;
};

// The exact message list fixes the order too: roots in turn, a child after its parent, and
// OnEnable straight after the Awake of the same component. Keeper has a disabled probe, so it gets
// Awake without OnEnable, and the inactive Sleeper does not appear.
TEST_F(SceneLoaderTest, EveryObjectAndComponentExistsBeforeTheFirstAwake) {
    Scene& scene = Load("Order");
    // Each Awake sees its target already made and filled in, whatever the file order.
    EXPECT_EQ(Lifecycle(), (std::vector<std::string>{"Awake first sees second with count 2", "OnEnable first",
                                                     "Awake second sees first with count 1", "OnEnable second",
                                                     "Awake child", "OnEnable child", "Awake keeper"}));
    world.Step(1);
    auto log = Lifecycle();
    // Skips the seven messages of the load itself: three Awake and OnEnable pairs plus the lone
    // Awake of keeper. What remains is the effect of the step, and the disabled keeper has no
    // Start in it.
    EXPECT_EQ(std::vector<std::string>(log.begin() + 7, log.end()),
              (std::vector<std::string>{"Start first", "Start second", "Start child"}));
    // The streamed part is evaluated when the check fails, so front() is not called on an empty
    // list.
    EXPECT_TRUE(ContentErrors().empty()) << ContentErrors().front();

    GameObject* first = Root(scene, "First");
    GameObject* second = Root(scene, "Second");
    ASSERT_TRUE(first && second);
    Transform* t = second->GetTransform();
    EXPECT_EQ(t->GetLocalPosition(), Vector3(1, 2, 3));
    EXPECT_TRUE(t->GetLocalRotation() == Quaternion::Euler(0, 90, 0));
    EXPECT_EQ(t->GetLocalScale(), Vector3(2, 2, 2));
    EXPECT_EQ(second->GetLayer(), 4);
    EXPECT_EQ(second->GetTag(), "Respawn");
    ASSERT_EQ(second->ChildCount(), 1);
    GameObject* child = second->ChildObject(0);

    auto* p1 = first->GetComponent<Probe>();
    auto* p2 = second->GetComponent<Probe>();
    auto* pc = child->GetComponent<ProbeChild>();
    ASSERT_TRUE(p1 && p2 && pc);
    // Covers the forms a reference field can take: handles to a component, an object and a
    // transform, a raw pointer, and a list of handles whose order must be kept.
    EXPECT_EQ(p1->_target.Get(), p2);
    EXPECT_EQ(p2->_other.Get(), first);
    EXPECT_EQ(p2->_anchor.Get(), child->GetTransform());
    EXPECT_EQ(pc->_raw, p2);
    EXPECT_EQ(pc->_extra, 9);
    ASSERT_EQ(pc->_group.size(), 2u);
    EXPECT_EQ(pc->_group[0].Get(), p1);
    EXPECT_EQ(pc->_group[1].Get(), p2);
}

TEST_F(SceneLoaderTest, AnInactiveObjectIsCreatedWhenFirstActivated) {
    Scene& scene = Load("Order");
    world.Step(1);
    GameObject* sleeper = Root(scene, "Sleeper");
    ASSERT_NE(sleeper, nullptr);
    EXPECT_FALSE(sleeper->IsActiveSelf());
    // Counts any message that mentions the sleeper, so neither the load nor a full step may have
    // run anything on it.
    EXPECT_EQ(world.LogCount("sleeper"), 0);
    sleeper->SetActive(true);
    // Activation runs Awake and OnEnable within the SetActive call, and the reference to first is
    // already filled in. Start still waits for the following step.
    EXPECT_TRUE(world.LogContains("Awake sleeper sees first with count 1"));
    EXPECT_TRUE(world.LogContains("OnEnable sleeper"));
    EXPECT_FALSE(world.LogContains("Start sleeper"));
    world.Step(1);
    EXPECT_TRUE(world.LogContains("Start sleeper"));
}

TEST_F(SceneLoaderTest, PersistentRootsSurviveTheNextScene) {
    Load("Order");
    world.Step(1);
    // The scene change is given one step to take effect before its results are checked, unlike the
    // immediate load used elsewhere.
    SceneManager::LoadScene("Second");
    world.Step(1);
    EXPECT_TRUE(world.LogContains("OnDestroy first"));
    EXPECT_TRUE(world.LogContains("Awake next"));
    EXPECT_FALSE(world.LogContains("OnDestroy keeper"));
    // The surviving root is looked up in the persistent scene, not in the newly loaded one. Its
    // probe must also still be disabled after the move.
    GameObject* keeper = Root(SceneManager::GetPersistentScene(), "Keeper");
    ASSERT_NE(keeper, nullptr);
    EXPECT_FALSE(keeper->GetComponent<Probe>()->IsEnabled());
}

TEST_F(SceneLoaderTest, WiredEventsCallMethodsOfTheirTargets) {
    Scene& scene = Load("Wiring");
    auto* button = Root(scene, "Button")->GetComponent<Probe>();
    auto* counter = Root(scene, "Counter")->GetComponent<Probe>();
    GameObject* lamp = Root(scene, "Lamp");
    ASSERT_TRUE(button && counter && lamp);
    // Five wired calls must have been bound by the load, one for each of the first five effects
    // checked after Invoke. On failure the first logged error is printed, with a guard for an
    // empty error list.
    ASSERT_EQ(button->_onUse.GetPersistentEventCount(), 5) << (world.Errors().empty() ? "" : world.Errors()[0]);
    bool listenerSawCount = false;
    // Bound to the counter, so it is dropped when the counter goes.
    button->_onUse.AddListener(counter, [&] { listenerSawCount = counter->_count == 5; });

    button->_onUse.Invoke();
    EXPECT_EQ(counter->_count, 5);
    EXPECT_FALSE(lamp->IsActiveSelf());
    EXPECT_TRUE(world.LogContains("counter says hi"));
    EXPECT_TRUE(world.LogContains("Use counter"));
    EXPECT_TRUE(world.LogContains("counter points at Lamp"));
    EXPECT_TRUE(listenerSawCount);  // wired calls run before listeners added in code

    // One event drives two calls: the first passes 2.5 on to _speed, the second ignores it and
    // passes its fixed 2, so _count goes from 5 to 2.
    button->_onValue.Invoke(2.5f);
    EXPECT_FLOAT_EQ(counter->_speed, 2.5f);  // the event's own argument
    EXPECT_EQ(counter->_count, 2);           // the fixed argument

    // Nothing may touch counter after this. The wired calls aimed at it are skipped, and the
    // listener bound to it, whose lambda reads counter, is gone as well.
    Object::DestroyImmediate(counter->GetGameObject());
    button->_onUse.Invoke();  // a gone target is skipped
    EXPECT_TRUE(world.Errors().empty());
}

// Each fault is logged once, naming file, object and component; the rest of the scene loads with defaults.
TEST_F(SceneLoaderTest, BadInputIsLoggedOnceAndTheLoadGoesOn) {
    Scene& scene = Load("Broken");
    // Prefixes for the expected texts: `at` for a problem of the root object, `probe` for one
    // inside its Probe component. Problems on child objects spell out their own path, such as
    // 'Root/Twin'.
    const std::string at = "Content error in 'scenes/Broken.json', object 'Root'";
    const std::string probe = at + ", component 'Probe': ";
    const std::vector<std::string> expected = {
        at + ": \"layer\" \"NoSuchLayer\" is not a layer",
        at + ", component 'Rocket': unknown component type 'Rocket'; the component is left out",
        "Content error in 'scenes/Broken.json', object 'Root/Twin': the local id 1 is used twice",
        "Content error in 'scenes/Broken.json', object 'Root/Shed': the template 'templates/NoSuch.json' could not "
        "be loaded",
        probe + "field '_count': expected a whole number, found the text \"three\"; it keeps its default",
        probe + "Probe has no field '_wings'; the value is ignored",
        probe + "field '_target': local id 99 is not used by any object or component of this file",
        probe + "field '_raw': local id 3 is object 'Bare', which has no Probe",
        probe + "field '_config': no resource at 'Configs/Missing' holds a ProbeConfig",
        probe + "field '_sprite': the file 'sprites/none.png' could not be loaded",
        probe + "field '_onUse': call 0: object 'Root' has no component with a method 'Explode'",
    };
    // Each expected text must occur in exactly one error, and the totals must agree, so an extra
    // or repeated message fails the test. The order of the errors is not checked.
    const auto errors = ContentErrors();
    for (const auto& text : expected) {
        int count = 0;
        for (const auto& e : errors)
            count += e.find(text) != std::string::npos;
        EXPECT_EQ(count, 1) << text;
    }
    EXPECT_EQ(errors.size(), expected.size());

    auto* broken = Root(scene, "Root")->GetComponent<Probe>();
    ASSERT_NE(broken, nullptr);
    EXPECT_EQ(broken->_count, 0);
    EXPECT_FLOAT_EQ(broken->_speed, 4.5f);
    EXPECT_FALSE(broken->_target);
    EXPECT_EQ(broken->_config, nullptr);
    // A call that cannot be bound is dropped instead of being kept as an empty entry.
    EXPECT_EQ(broken->_onUse.GetPersistentEventCount(), 0);
    // The shed stands in as an empty object with the components it lists; later objects load as usual.
    EXPECT_TRUE(world.LogContains("Awake shed"));
    EXPECT_TRUE(world.LogContains("Awake after sees broken with count 0"));
}

TEST_F(SceneLoaderTest, AnUnreadableSceneFileIsLoggedAndLeavesAnEmptyScene) {
    // A file that exists but cannot be parsed still yields a scene, which is why Load's null check
    // passes here. A scene name without a file gives null instead, as the last line checks.
    Scene& scene = Load("Malformed");
    EXPECT_EQ(scene.GetRootCount(), 0);
    ASSERT_FALSE(ContentErrors().empty());
    EXPECT_NE(ContentErrors()[0].find("'scenes/Malformed.json': the file is not valid JSON"), std::string::npos);
    EXPECT_EQ(SceneManager::LoadSceneImmediate("NoSuchScene"), nullptr);
}

TEST_F(SceneLoaderTest, TemplateObjectsAreCopiesWithTheirOverrides) {
    Scene& scene = Load("Templates");
    EXPECT_TRUE(ContentErrors().empty()) << ContentErrors().front();
    // Fetched separately so that its address can be compared with the pointers held by the two
    // crates.
    auto* alpha = Resources::Load<ProbeConfig>("Configs/Alpha");
    ASSERT_NE(alpha, nullptr);

    GameObject* a = Root(scene, "Crate A");
    GameObject* b = Root(scene, "Crate");
    ASSERT_TRUE(a && b);
    // The entry for the first crate overrides the position; the second shows the template's own
    // (0, 1, 0), the same value an instantiated copy has.
    EXPECT_EQ(a->GetTransform()->GetLocalPosition(), Vector3(5, 0, 0));
    EXPECT_EQ(b->GetTransform()->GetLocalPosition(), Vector3(0, 1, 0));
    auto* crateA = a->GetComponent<Probe>();
    auto* crateB = b->GetComponent<Probe>();
    ASSERT_TRUE(crateA && crateB);
    // References inside a template point into each copy.
    ASSERT_EQ(a->ChildCount(), 1);
    EXPECT_EQ(crateA->_target.Get(), a->ChildObject(0)->GetComponent<Probe>());
    EXPECT_EQ(crateA->_anchor.Get(), a->ChildObject(0)->GetTransform());
    EXPECT_EQ(a->ChildObject(0)->GetComponent<Probe>()->_target.Get(), crateA);
    EXPECT_FALSE(a->ChildObject(0)->IsActiveSelf());
    // Configuration assets are shared by identity.
    EXPECT_EQ(crateA->_config, alpha);
    EXPECT_EQ(crateB->_config, alpha);
    // Overrides, with references into the scene file.
    EXPECT_EQ(crateA->_label, "crate");
    EXPECT_EQ(crateB->_label, "crate b");
    EXPECT_EQ(crateB->_other.Get(), a);

    // A template can also be used for a child entry, and the parent's field can refer to the root
    // of that copy.
    GameObject* shelf = Root(scene, "Shelf");
    ASSERT_NE(shelf, nullptr);
    ASSERT_EQ(shelf->ChildCount(), 1);
    GameObject* nested = shelf->ChildObject(0);
    EXPECT_EQ(shelf->GetComponent<Probe>()->_other.Get(), nested);
    EXPECT_EQ(nested->GetComponent<Probe>()->_label, "crate on shelf");
    // Only copies run: three crates awake, the templates never do.
    EXPECT_EQ(world.LogCount("Awake crate"), 3);
    EXPECT_EQ(world.LogCount("Awake lid"), 0);
}

TEST_F(SceneLoaderTest, TemplatesInstantiateUnderAParentOrAtAPose) {
    Scene& scene = Load("Second");
    GameObject* parent = Root(scene, "Next");
    // The overload with a parent keeps the template's local position, while the one with a pose
    // sets the world position.
    GameObject* under = Templates::Instantiate("templates/Crate", parent->GetTransform());
    ASSERT_NE(under, nullptr);
    EXPECT_EQ(under->GetName(), "Crate(Clone)");
    EXPECT_EQ(under->GetTransform()->GetParent(), parent->GetTransform());
    EXPECT_EQ(under->GetTransform()->GetLocalPosition(), Vector3(0, 1, 0));
    GameObject* placed = Templates::Instantiate("templates/Crate.json", Vector3(3, 4, 5), Quaternion::identity());
    ASSERT_NE(placed, nullptr);
    EXPECT_EQ(placed->GetTransform()->GetPosition(), Vector3(3, 4, 5));
    // The path with and without the extension must lead to the same loaded template, not to two
    // equal ones.
    EXPECT_EQ(Templates::Load("templates/Crate"), Templates::Load("templates/Crate.json"));
    EXPECT_EQ(world.LogCount("Awake crate"), 2);
    EXPECT_EQ(Templates::Instantiate("templates/Missing"), nullptr);
    // The error names the file with its extension although the request left it out.
    EXPECT_EQ(world.LogCount("Content error in 'templates/Missing.json'"), 1);
}

}  // namespace
}  // namespace engine
