/*
 * Exercises the preferences facade without a file, across a close and reopen, and when a file is
 * opened after values were set. All tests share the one static store, so the fixture closes it
 * before and after each test and gives it a fresh folder, while a log sink collects messages for
 * checking.
 */
#include "engine/prefs/PlayerPrefs.h"

#include <unistd.h>

#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Debug.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

class PlayerPrefsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Closing empties the shared store, so values left by an earlier test cannot leak in.
        PlayerPrefs::Close();
        // The process id keeps test processes running at the same time out of each other's files.
        file_ = fs::temp_directory_path() / ("fw-playerprefs-" + std::to_string(getpid())) / "prefs.sqlite";
        fs::remove_all(file_.parent_path());
        Debug::SetStderrEnabled(false);
        // The sink captures this fixture, so TearDown has to remove it before the fixture is
        // destroyed.
        sink_ = Debug::AddSink([this](const LogEntry& entry) { log_.push_back(entry); });
    }

    void TearDown() override {
        // The database is closed before its folder is deleted.
        PlayerPrefs::Close();
        Debug::RemoveSink(sink_);
        Debug::SetStderrEnabled(true);
        fs::remove_all(file_.parent_path());
    }

    fs::path file_;
    std::vector<LogEntry> log_;
    int sink_ = 0;
};

TEST_F(PlayerPrefsTest, WorksInMemoryBeforeAnyFileIsOpened) {
    EXPECT_FALSE(PlayerPrefs::Current().IsOpen());
    EXPECT_EQ(PlayerPrefs::GetInt("missing", 4), 4);
    EXPECT_EQ(PlayerPrefs::GetString("missing"), "");
    PlayerPrefs::SetInt("i", 1);
    PlayerPrefs::SetFloat("f", 1.5f);
    PlayerPrefs::SetString("s", "x");
    // Without a file, saving only marks the values as clean; they stay readable.
    PlayerPrefs::Save();
    EXPECT_TRUE(PlayerPrefs::Flush());
    EXPECT_EQ(PlayerPrefs::GetInt("i"), 1);
    EXPECT_EQ(PlayerPrefs::GetFloat("f"), 1.5f);
    EXPECT_EQ(PlayerPrefs::GetString("s"), "x");
    PlayerPrefs::DeleteKey("i");
    EXPECT_FALSE(PlayerPrefs::HasKey("i"));
    PlayerPrefs::DeleteAll();
    EXPECT_FALSE(PlayerPrefs::HasKey("s"));
}

TEST_F(PlayerPrefsTest, SavedValuesComeBackAfterReopening) {
    ASSERT_TRUE(PlayerPrefs::Open(file_));
    PlayerPrefs::SetInt("session_count", 3);
    PlayerPrefs::SetFloat("volume", 0.75f);
    PlayerPrefs::SetString("worlds-data", R"({"Items":[]})");
    PlayerPrefs::Save();
    EXPECT_EQ(PlayerPrefs::Current().CommitCount(), 1u);
    EXPECT_TRUE(PlayerPrefs::Flush());
    // A flush with nothing changed must not open a transaction, so the count stays at 1.
    EXPECT_EQ(PlayerPrefs::Current().CommitCount(), 1u);
    PlayerPrefs::SetInt("session_count", 4);  // unsaved until Close
    PlayerPrefs::Close();
    EXPECT_FALSE(PlayerPrefs::Current().IsOpen());
    // Closing forgets the cached values, which proves that those read below come from the file.
    EXPECT_FALSE(PlayerPrefs::HasKey("session_count"));

    ASSERT_TRUE(PlayerPrefs::Open(file_));
    EXPECT_EQ(PlayerPrefs::GetInt("session_count"), 4);
    EXPECT_EQ(PlayerPrefs::GetFloat("volume"), 0.75f);
    EXPECT_EQ(PlayerPrefs::GetString("worlds-data"), R"({"Items":[]})");
}

TEST_F(PlayerPrefsTest, OpeningDropsValuesSetBeforeWithAWarning) {
    PlayerPrefs::SetInt("early", 1);
    ASSERT_TRUE(PlayerPrefs::Open(file_));
    EXPECT_FALSE(PlayerPrefs::HasKey("early"));
    // Exactly one message: the dropped values are reported together, not key by key.
    ASSERT_EQ(log_.size(), 1u);
    EXPECT_EQ(log_[0].type, LogType::Warning);
    EXPECT_NE(log_[0].message.find(file_.string()), std::string::npos) << log_[0].message;
}

}  // namespace
}  // namespace engine
