// Screens written as scene and template files: the UI components read their settings, the layout comes out as
// authored, and wired events reach the methods they name when scripted input presses the controls.
#include <gtest/gtest.h>

#include "SourcePaths.h"
#include "engine/assets/ContentSystem.h"
#include "engine/assets/LoadContext.h"
#include "engine/assets/Templates.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/input/Input.h"
#include "engine/scene/SceneFiles.h"
#include "engine/scene/SceneLoader.h"
#include "engine/testing/TestWorld.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Outline.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "engine/ui/fixtures/UiFixtures.h"

namespace engine {
namespace {

// What the menu's controls are wired to.
class MenuProbe : public Component {
public:
    void Play() { ++plays; }
    void SetVolume(float volume) { volumes.push_back(volume); }
    void SetCoins(const std::string& text) { coins.push_back(text); }

    int plays = 0;
    // Each call appends, so a test that compares the whole list checks how many times the event
    // fired as well as the values it passed.
    std::vector<float> volumes;
    std::vector<std::string> coins;
};
// The scene and template files name the component and its methods as text, so a method has to be
// listed here before a control can be wired to it.
FW_REGISTER_COMPONENT(MenuProbe, FW_METHOD(Play), FW_METHOD(SetVolume), FW_METHOD(SetCoins))

class UiContentTypesTest : public ::testing::Test {
protected:
    // The members are built before this body runs, so the world already exists when the content
    // root is set. The root must be in place before anything loads: "Menu" and "templates/Stepper"
    // are names within the fixtures folder, not full paths.
    UiContentTypesTest() {
        ContentSystem::Get().SetRoot(FW_SOURCE_DIR "/engine/ui/fixtures");
        SceneFiles::Install();
    }

    Scene& LoadMenu() {
        Scene* scene = SceneManager::LoadSceneImmediate("Menu");
        EXPECT_NE(scene, nullptr);
        // The frames run here let the canvas, layout groups and fitter settle, so callers can read
        // final rectangles straight away.
        world.Step(2);
        return *scene;
    }
    // Looks up an object by a path that starts at a root. "Canvas/Buttons/Play" picks the root
    // named "Canvas" and hands "Buttons/Play" to that root's transform. Returns null when nothing
    // matches.
    static GameObject* Find(const std::string& path) {
        const size_t slash = path.find('/');
        for (GameObject* root : GameObject::AllRootObjects())
            if (root->GetName() == path.substr(0, slash)) {
                // Without a slash, substr(0, npos) above compared the whole path, so the root
                // itself is the answer.
                if (slash == std::string::npos) return root;
                // When this root lacks the child the loop goes on, so a later root of the same
                // name still gets its chance.
                if (Transform* t = root->GetTransform()->Find(path.substr(slash + 1))) return t->GetGameObject();
            }
        return nullptr;
    }
    // Null both when the object is missing and when it has a plain Transform in place of a
    // RectTransform.
    static RectTransform* Rect(const std::string& path) {
        GameObject* go = Find(path);
        return go ? dynamic_cast<RectTransform*>(go->GetTransform()) : nullptr;
    }
    // Plays `events` (a JSON list whose "frame" members count from the next frame) to the end.
    void Play(const std::string& events, int frames) {
        Json list = ParseJson(events);
        // Scripts hold absolute frame numbers, while a test may already have run any number of
        // frames. With frameCount at 10, next is 11, and an event written as frame 2 becomes frame
        // 13.
        const uint64_t next = world.App().GetTime().frameCount + 1;
        for (Json& e : list)
            e["frame"] = next + e["frame"].get<uint64_t>();
        Input::System().SetScript(InputScript::FromJson(Json{{"events", list}}));
        // The count must reach past the last event: a list ending at frame 4 needs at least 5
        // steps, or its tail is never played.
        world.Step(frames);
    }

    // googletest builds a new fixture object for each test, so every test starts with its own
    // world.
    testing::TestWorld world;
};

TEST_F(UiContentTypesTest, EveryUiComponentIsKnownToContent) {
    for (const char* name : {"Canvas",
                             "CanvasScaler",
                             "GraphicRaycaster",
                             "CanvasGroup",
                             "Image",
                             "RawImage",
                             "Text",
                             "Button",
                             "Toggle",
                             "Slider",
                             "InputField",
                             "ScrollRect",
                             "Mask",
                             "RectMask2D",
                             "Outline",
                             "Shadow",
                             "HorizontalLayoutGroup",
                             "VerticalLayoutGroup",
                             "GridLayoutGroup",
                             "ContentSizeFitter",
                             "LayoutElement",
                             "Joystick",
                             "EventSystem",
                             "MeshGraphic"}) {
        const SerializedType* type = ComponentRegistry::Find(name);
        // The null check above is fatal because the type is dereferenced here. The streamed name
        // tells which entry of the list failed.
        ASSERT_NE(type, nullptr) << name;
        EXPECT_EQ(type->Kind(), SerializedKind::Component) << name;
    }
    // Controls take their base's settings and their events as fields.
    const SerializedType* slider = ComponentRegistry::Find("Slider");
    for (const char* field : {"interactable", "targetGraphic", "colors", "value", "fillRect", "onValueChanged"})
        EXPECT_NE(slider->FindField(field), nullptr) << field;
    EXPECT_NE(ComponentRegistry::Find("InputField")->FindField("onEndEdit"), nullptr);
    EXPECT_NE(ComponentRegistry::Find("Joystick")->FindField("onValueChanged"), nullptr);
}

TEST_F(UiContentTypesTest, AMenuSceneLoadsAndLaysOutAsAuthored) {
    LoadMenu();
    // Checked first, since a setting that failed to load would otherwise only show up as a
    // puzzling layout number further down.
    EXPECT_TRUE(world.Errors().empty()) << world.Errors().front();
    GameObject* canvasObject = Find("Canvas");
    ASSERT_NE(canvasObject, nullptr);
    EXPECT_EQ(canvasObject->GetComponent<Canvas>()->GetSortingOrder(), 2);
    auto* scaler = canvasObject->GetComponent<CanvasScaler>();
    EXPECT_EQ(scaler->GetUiScaleMode(), CanvasScaler::ScaleMode::ScaleWithScreenSize);
    EXPECT_FLOAT_EQ(scaler->GetMatchWidthOrHeight(), 0.5f);
    EXPECT_EQ(Rect("Canvas/Background")->GetSize(), Vector2(1920, 1080));

    // The title hangs 40 units below the top edge; the text and its outline read their settings.
    Vector3 corners[4];
    // Corners run from the bottom left, so index 1 is the top left: 1080 - 40 = 1040 for its y.
    Rect("Canvas/Title")->GetWorldCorners(corners);
    EXPECT_NEAR(corners[1].y, 1040, 1e-3);
    EXPECT_NEAR(corners[1].x, 560, 1e-3);
    const Text* title = Find("Canvas/Title")->GetComponent<Text>();
    EXPECT_EQ(title->GetText(), "Freewheel");
    EXPECT_EQ(title->GetFontSize(), 72);
    EXPECT_EQ(title->GetAlignment(), TextAnchor::MiddleCenter);
    EXPECT_FALSE(title->GetRaycastTarget());
    EXPECT_EQ(Find("Canvas/Title")->GetComponent<Outline>()->GetEffectDistance(), Vector2(2, -2));

    // The column: padding 10, spacing 20, children as wide as the column less the padding, the fitter taking the
    // height they need.
    EXPECT_FLOAT_EQ(Rect("Canvas/Buttons")->GetSize().y, 10 + 120 + 20 + 60 + 20 + 60 + 10);
    struct Row {
        const char* path;
        float height, y;
    };
    // The positions are the rows' centres measured from the column's top left corner, with y going
    // down as negative. For x, 10 + 340 / 2 = 180. For y, Play is at -(10 + 60) = -70, Volume at
    // -(10 + 120 + 20 + 30) = -180 and Coins at -(10 + 120 + 20 + 60 + 20 + 30) = -260.
    for (const Row& row : {Row{"Canvas/Buttons/Play", 120, -70}, Row{"Canvas/Buttons/Volume", 60, -180},
                           Row{"Canvas/Buttons/Coins", 60, -260}}) {
        RectTransform* rt = Rect(row.path);
        ASSERT_NE(rt, nullptr) << row.path;
        EXPECT_EQ(rt->GetSize(), Vector2(340, row.height)) << row.path;
        EXPECT_EQ(rt->GetAnchoredPosition(), Vector2(180, row.y)) << row.path;
    }

    // The slider's value was written before its range and still holds; its fill follows it.
    const Slider* slider = Find("Canvas/Buttons/Volume")->GetComponent<Slider>();
    EXPECT_FLOAT_EQ(slider->GetMaxValue(), 10);
    EXPECT_FLOAT_EQ(slider->GetValue(), 4);
    EXPECT_EQ(slider->GetFillRect(), Rect("Canvas/Buttons/Volume/Fill Area/Fill"));
    // The fill is driven through its anchor: value 4 of 10 puts the right anchor at 0.4 of the
    // fill area.
    EXPECT_FLOAT_EQ(Rect("Canvas/Buttons/Volume/Fill Area/Fill")->GetAnchorMax().x, 0.4f);
    // A reference written in the scene file must resolve to the very component on the child, not
    // to an equal one, so pointers are compared.
    EXPECT_EQ(Find("Canvas/Buttons/Coins")->GetComponent<InputField>()->GetTextComponent(),
              Find("Canvas/Buttons/Coins/Text")->GetComponent<Text>());

    // On a smaller screen the scaler shrinks the canvas and the title keeps its place under the top edge.
    testing::SetScreenSize(1280, 720);
    // The new screen size reaches the canvas only when a frame runs.
    world.Step();
    Rect("Canvas/Title")->GetWorldCorners(corners);
    // 1280 / 1920 and 720 / 1080 are both 2/3, so the result is the same however width and height
    // are weighted.
    EXPECT_NEAR(canvasObject->GetComponent<Canvas>()->GetScaleFactor(), 2.0f / 3.0f, 1e-5);
    // The 40 unit margin shrinks with the canvas to about 26.7 pixels, which puts the top edge
    // near 693.3.
    EXPECT_NEAR(corners[1].y, 720 - 40 * 2.0f / 3.0f, 1e-3);
}

TEST_F(UiContentTypesTest, ScriptedInputPressesTheControlsAndTheirWiredMethodsRun) {
    LoadMenu();
    // The probe sits on its own root object, apart from the canvas, so the wiring has to reach
    // across the scene.
    const MenuProbe* probe = Find("Menu")->GetComponent<MenuProbe>();
    ASSERT_NE(probe, nullptr);
    EXPECT_TRUE(probe->volumes.empty());  // loading the slider's value raised nothing

    Play(R"([{"frame": 0, "click": "Canvas/Buttons/Play"}, {"frame": 1, "click": "Canvas/Buttons/Play"}])", 3);
    // Two clicks on neighbouring frames must count as two presses, with neither merged nor
    // doubled.
    EXPECT_EQ(probe->plays, 2);

    // A press in the middle of the slider moves it to the middle of its range; the wired call gets the value.
    Play(R"([{"frame": 0, "click": "Canvas/Buttons/Volume"}])", 2);
    // The range is 0 to 10, so the middle is 5. A list of exactly one entry also shows that press
    // and release together raise the event once.
    EXPECT_EQ(probe->volumes, std::vector<float>{5});

    // Typed text reaches the selected field (its content type drops the letter); Return ends the edit.
    Play(R"([{"frame": 0, "click": "Canvas/Buttons/Coins"}, {"frame": 2, "text": "25x0"},
             {"frame": 3, "key": "Return"}, {"frame": 4, "key": "Return", "down": false}])",
         6);
    auto* field = Find("Canvas/Buttons/Coins")->GetComponent<InputField>();
    // The text arrives as one event two frames after the click that selects the field, and "25x0"
    // loses just its letter.
    EXPECT_EQ(field->GetText(), "250");
    EXPECT_EQ(Find("Canvas/Buttons/Coins/Text")->GetComponent<Text>()->GetText(), "250");
    EXPECT_FALSE(field->IsFocused());
    // One entry holding the finished text: the wired method runs when the edit ends, not while
    // characters arrive.
    EXPECT_EQ(probe->coins, std::vector<std::string>{"250"});
}

// Four mistakes sit in one template: a pivot that is a word, an unknown rectangle member, a
// RectTransform listed among the components, and a fill amount that is text. Building must report
// each of them and still return the object.
TEST_F(UiContentTypesTest, BadLayoutValuesAreLoggedAndLeaveTheirDefaults) {
    GameObject* parent = GameObject::Create("Parent");
    LoadContext context("broken.json");
    GameObject* go = SceneLoader::BuildTemplate(ParseJson(R"({"objects": [{"name": "Panel",
        "rectTransform": {"pivot": "middle", "sizeDelta": [200, 50], "size": [1, 2]},
        "components": [{"type": "RectTransform"}, {"type": "Image", "fields": {"fillAmount": "full"}}]}]})"),
                                                *parent->GetTransform(), context, "Panel");
    ASSERT_NE(go, nullptr);
    auto* rt = dynamic_cast<RectTransform*>(go->GetTransform());
    ASSERT_NE(rt, nullptr);
    EXPECT_EQ(rt->GetPivot(), Vector2(0.5f, 0.5f));
    // A good member beside a bad one is still applied, so one mistake does not discard the whole
    // rectangle.
    EXPECT_EQ(rt->GetSizeDelta(), Vector2(200, 50));
    EXPECT_FLOAT_EQ(go->GetComponent<Image>()->GetFillAmount(), 1);
    // These are fragments of the messages, so rewording a log line in the loader can fail this
    // test.
    for (const char* problem : {"rectTransform 'pivot'", "rectTransform 'size': unknown member",
                                "written as the object's \"rectTransform\"", "field 'fillAmount'"})
        EXPECT_TRUE(world.LogContains(problem)) << problem;
}

TEST_F(UiContentTypesTest, ChildrenLayOutInsideAParentWhosePivotIsACorner) {
    Canvas* canvas = testing::MakeCanvas();
    LoadContext context("button.json");
    GameObject* go = SceneLoader::BuildTemplate(ParseJson(R"({"objects": [{"name": "Button",
        "rectTransform": {"anchorMin": [1, 0], "anchorMax": [1, 0], "pivot": [1, 0], "sizeDelta": [170, 170]},
        "children": [
          {"name": "Fill", "rectTransform": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [-12, -12]}},
          {"name": "Label", "rectTransform": {"anchorMin": [0.5, 0.5], "anchorMax": [0.5, 0.5],
                                              "sizeDelta": [40, 20]}},
          {"name": "Moved", "transform": {"position": [-20, 30, 0]},
           "rectTransform": {"sizeDelta": [10, 10]}}]}]})"),
                                                *canvas->GetTransform(), context, "Button");
    ASSERT_NE(go, nullptr);
    // Gives a child's centre in the button's own space. The local position is where the child's
    // pivot sits and the rectangle is relative to that pivot, so both are added. Fill is 170 - 12
    // = 158 wide with a middle pivot: its x starts at -79, half the width cancels that, and the
    // local position alone remains.
    auto center = [&](const char* name) {
        auto* rt = dynamic_cast<RectTransform*>(go->GetTransform()->Find(name));
        const auto r = rt->GetRect();
        const Vector3 local = rt->GetLocalPosition();
        return Vector2(local.x + r.x + r.width / 2, local.y + r.y + r.height / 2);
    };
    // The button's own rectangle spans (-170, 0) to (0, 170) around its bottom-right pivot.
    EXPECT_EQ(center("Fill"), Vector2(-85, 85));
    // A fixed size child anchored to the middle must land on the same point as the stretched one:
    // half of 170 is 85, leftwards and upwards from the corner pivot.
    EXPECT_EQ(center("Label"), Vector2(-85, 85));
    // A position written on the transform still places the object.
    EXPECT_EQ(center("Moved"), Vector2(-20, 30));
    // The parent's corner pivot shows up in the local position only. The anchored position is
    // measured from the anchors, so it stays zero.
    EXPECT_EQ(dynamic_cast<RectTransform*>(go->GetTransform()->Find("Fill"))->GetAnchoredPosition(), Vector2(0, 0));
}

// References inside a template must point into each copy, not back at the template or across to
// another copy. Two copies are made so that either mix-up shows in a count.
TEST_F(UiContentTypesTest, CopiesOfATemplateWireTheirOwnParts) {
    Canvas* canvas = testing::MakeCanvas();
    GameObject* first = Templates::Instantiate("templates/Stepper", canvas->GetTransform());
    GameObject* second = Templates::Instantiate("templates/Stepper", canvas->GetTransform());
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    world.Step();
    EXPECT_TRUE(world.Errors().empty()) << world.Errors().front();

    // Pressed directly, with no scripted input, so only the wiring is under test.
    second->GetTransform()->Find("Plus")->GetGameObject()->GetComponent<Button>()->Press();
    EXPECT_EQ(first->GetComponent<MenuProbe>()->plays, 0);
    EXPECT_EQ(second->GetComponent<MenuProbe>()->plays, 1);
    // The template's own probe must stay untouched as well; a listener still aimed at it would
    // raise this count instead of the copy's.
    EXPECT_EQ(Templates::Load("templates/Stepper")->GetComponent<MenuProbe>()->plays, 0);

    for (GameObject* copy : {first, second}) {
        Transform* bar = copy->GetTransform()->Find("Bar");
        const auto* slider = bar->GetGameObject()->GetComponent<Slider>();
        // The same rule for a component field: the slider's fill is the child under this copy's
        // own bar.
        EXPECT_EQ(slider->GetFillRect(), bar->Find("Fill"));
        // Offsets written before the anchors are measured from the anchors written after them.
        EXPECT_EQ(dynamic_cast<RectTransform*>(bar)->GetSize(), Vector2(210, 80));
    }
}

}  // namespace
}  // namespace engine
