// The on-screen log: line format by type, the main-thread delivery (also of messages written on other threads),
// the once-per-second label refresh, the trim at 500 lines and the subscription following enable/disable.
#include "telemetry/qa/QALog.h"

#include <gtest/gtest.h>

#include <thread>

#include "engine/assets/LoadContext.h"
#include "engine/core/GameObject.h"
#include "engine/data/Json.h"
#include "engine/scene/SceneLoader.h"
#include "engine/testing/TestWorld.h"

namespace game {
namespace {

using engine::LogType;

// Assert is in the table because it has no tag of its own and falls through to [LOG].
TEST(QALogLineTest, LinesCarryTheTimeAndATagByType) {
    const engine::DateTime at(2026, 5, 4, 14, 3, 7);
    struct Case {
        LogType type;
        const char* line;
    } cases[] = {
        {LogType::Warning, "14:03:07 [WRN] x"},   {LogType::Error, "14:03:07 [ERR] x"},
        {LogType::Exception, "14:03:07 [ERR] x"}, {LogType::Log, "14:03:07 [LOG] x"},
        {LogType::Assert, "14:03:07 [LOG] x"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(QALog::FormatLine(at, c.type, "x"), c.line) << engine::LogTypeName(c.type);
    // Single digits are padded with zeros, and an empty message still leaves the tag with its
    // trailing space.
    EXPECT_EQ(QALog::FormatLine(engine::DateTime(2026, 1, 1, 0, 0, 5), LogType::Log, ""), "00:00:05 [LOG] ");
}

// Builds a real QALog with its label from scene JSON. Frames are 0.25 s long, so the frame after a
// label refresh still falls within the same second, which the refresh test relies on.
class QALogTest : public ::testing::Test {
protected:
    QALogTest() : world(engine::testing::TestWorld::FrameStep(0.25)) {
        engine::LoadContext context("qalog.json");
        engine::GameObject* root = engine::GameObject::Create("Root");
        // The field value "label" refers to the Text component with that id. No scroll view is
        // given, so Update also runs here with that reference empty.
        engine::GameObject* panel = engine::SceneLoader::BuildTemplate(engine::ParseJson(R"({"objects": [
            {"name": "Log", "components": [{"type": "QALog", "fields": {"logText": "label"}}], "children": [
                {"name": "Label", "components": [{"type": "Text", "id": "label"}]}]}]})"),
                                                                       *root->GetTransform(), context, "Log");
        EXPECT_EQ(context.ErrorCount(), 0);
        log = panel->GetComponent<QALog>();
        label = panel->GetTransform()->Find("Label")->GetGameObject()->GetComponent<engine::Text>();
    }

    // The lines of the buffer without their time.
    std::vector<std::string> Lines() const {
        std::vector<std::string> lines;
        std::string_view rest = log->Buffer();
        while (!rest.empty()) {
            size_t end = rest.find('\n');
            std::string_view line = rest.substr(0, end);
            // The time and its space take 9 characters: "14:03:07 [WRN] x" becomes "[WRN] x".
            // "[trimmed]" has no colon at index 2 and is kept whole. The size is tested first, so
            // index 2 is not read on a short line.
            lines.emplace_back(line.size() > 9 && line[2] == ':' ? line.substr(9) : line);
            // A last line without a newline uses up the rest, which ends the loop.
            rest.remove_prefix(end == std::string_view::npos ? rest.size() : end + 1);
        }
        return lines;
    }

    engine::testing::TestWorld world;
    QALog* log = nullptr;
    engine::Text* label = nullptr;
};

TEST_F(QALogTest, TheStartLineReachesOnlyTheEngineLogAndTheLabelChangesAtMostOncePerSecond) {
    // Awake wrote this line before OnEnable subscribed, so the buffer checked below begins with
    // the warning.
    EXPECT_TRUE(world.LogContains("=== QA Log started ==="));
    engine::Debug::LogWarning("first");
    world.Step();
    EXPECT_EQ(Lines(), (std::vector<std::string>{"[WRN] first"}));
    EXPECT_EQ(label->GetText(), log->Buffer());

    // The first refresh put the next one a second later, so this message reaches the buffer a
    // frame later but not yet the label.
    QALog::Log("second");
    world.Step();
    EXPECT_EQ(Lines().back(), "[LOG] second");
    EXPECT_EQ(label->GetText().find("second"), std::string::npos) << "refreshed again within the second";
    world.StepSeconds(1.0);
    EXPECT_EQ(label->GetText(), log->Buffer());
}

TEST_F(QALogTest, AMessageFromAnotherThreadIsShownFromTheMainThread) {
    // Joining first makes sure the message has been written before any frame runs.
    std::thread([] { engine::Debug::LogError("from a worker"); }).join();
    // Two frames leave time for the delivery on the main thread and for an Update after it.
    world.Step(2);
    EXPECT_EQ(Lines(), (std::vector<std::string>{"[ERR] from a worker"}));
}

TEST_F(QALogTest, OneLineOverFiveHundredEmptiesTheViewToTrimmedAndTheNextFollowsIt) {
    for (int i = 0; i < 500; ++i)
        engine::Debug::Log("line " + std::to_string(i));
    world.Step();
    // The trim needs more than maxLines, so exactly 500 lines all stay.
    EXPECT_EQ(Lines().size(), 500u);
    engine::Debug::Log("overflow");
    world.Step();
    // The overflowing line is lost together with the 500 before it.
    EXPECT_EQ(log->Buffer(), "[trimmed]\n");
    engine::Debug::Log("after");
    world.Step();
    EXPECT_EQ(Lines(), (std::vector<std::string>{"[trimmed]", "[LOG] after"}));
}

// Disabling removes the listener and enabling adds a new one, with nothing replayed from the time
// between.
TEST_F(QALogTest, ADisabledLogMissesWhatIsWrittenMeanwhile) {
    log->SetEnabled(false);
    engine::Debug::Log("unseen");
    log->SetEnabled(true);
    engine::Debug::Log("seen");
    world.Step();
    EXPECT_EQ(Lines(), (std::vector<std::string>{"[LOG] seen"}));
}

}  // namespace
}  // namespace game
