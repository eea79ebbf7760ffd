/*
 * Checks PrefsStore through its public calls, mostly against real SQLite files: what it answers
 * from memory, and what a reopened store reads back. The fixture gives each test its own folder
 * and captures the log, so the number of messages and the keys or paths they name are test results
 * too. Helpers bypass the store with raw bytes or separate SQL connections to produce files it
 * would not write itself. Raw reads and edits happen while no store has the file open; only the
 * lock test deliberately keeps a second connection beside a live one.
 */
#include "engine/prefs/PrefsStore.h"

#include <poll.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <bit>
#include <cmath>
#include <fstream>
#include <iterator>
#include <limits>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Debug.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Reads in binary, so the result can be compared byte for byte. A file that cannot be opened gives
// an empty string, not an error.
std::string ReadBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteBytes(const fs::path& file, std::string_view bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Runs SQL on a file through a connection of its own, as another program would.
void ExecSql(const fs::path& file, const char* sql) {
    // A failed ASSERT here returns from this helper only, and the calling test carries on. The
    // connection is closed before returning, so callers may read the file's raw bytes straight
    // afterwards.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
}

// Floats are compared by bit pattern because == calls -0.0f and 0.0f equal, which would hide a
// lost sign.
std::uint32_t Bits(float value) {
    return std::bit_cast<std::uint32_t>(value);
}

// A temporary folder for the files and a capture of the log.
class PrefsStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        // The process id and test name keep parallel runs apart. The folder is still wiped first,
        // since an earlier run that died may have left one under the same name.
        dir_ = fs::temp_directory_path() / ("fw-prefs-" + std::to_string(getpid()) + "-" + test->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        file_ = dir_ / "prefs.sqlite";
        Debug::SetStderrEnabled(false);
        // The sink captures this fixture, so TearDown has to remove it before the object goes
        // away.
        sink_ = Debug::AddSink([this](const LogEntry& entry) { log_.push_back(entry); });
    }

    void TearDown() override {
        Debug::RemoveSink(sink_);
        Debug::SetStderrEnabled(true);
        fs::remove_all(dir_);
    }

    // Keeps the order of logging, which lets tests tie warnings[0] to the first problem met.
    std::vector<std::string> Messages(LogType type) const {
        std::vector<std::string> out;
        for (const LogEntry& entry : log_) {
            if (entry.type == type) out.push_back(entry.message);
        }
        return out;
    }

    // Matches only names derived from file_, so a test using another file name would find nothing
    // here.
    std::vector<fs::path> AsideFiles() const {
        std::vector<fs::path> out;
        for (const auto& entry : fs::directory_iterator(dir_)) {
            if (entry.path().filename().string().starts_with("prefs.sqlite.corrupt-")) out.push_back(entry.path());
        }
        return out;
    }

    fs::path dir_;
    fs::path file_;
    std::vector<LogEntry> log_;
    int sink_ = 0;
};

TEST_F(PrefsStoreTest, EachTypeRoundTripsInMemoryAndThroughTheFile) {
    // Both ends of the 32-bit range are included, so any narrowing on the way to the file and back
    // shows up.
    const std::int32_t ints[] = {0, -1, std::numeric_limits<std::int32_t>::min(),
                                 std::numeric_limits<std::int32_t>::max()};
    const float floats[] = {0.1f, -0.0f, std::numeric_limits<float>::infinity(),
                            std::numeric_limits<float>::denorm_min(), std::numeric_limits<float>::max()};
    // The explicit length 10 is needed: built from the bare literal, the string would end at the
    // nul after three characters.
    const std::string strings[] = {"", "Пустая строка 🚲", std::string("nul\0inside", 10), std::string(100000, 'x'),
                                   "{\"tokens\":[{\"Key\":\"a\",\"Value\":1}]}"};
    // Run twice, on the live store and on the reopened one. The defaults (7, 7.0f, "default")
    // differ from every stored value, so a missing key cannot pass for a correct read.
    const auto check = [&](const PrefsStore& store) {
        for (std::size_t i = 0; i < std::size(ints); ++i)
            EXPECT_EQ(store.GetInt("i" + std::to_string(i), 7), ints[i]);
        for (std::size_t i = 0; i < std::size(floats); ++i) {
            EXPECT_EQ(Bits(store.GetFloat("f" + std::to_string(i), 7.0f)), Bits(floats[i])) << i;
        }
        // NaN never equals itself, so it is tested by kind and not by bits. SQLite stores a NaN
        // bound as a double as NULL, so the reload has to bring it back as NaN.
        EXPECT_TRUE(std::isnan(store.GetFloat("nan")));
        for (std::size_t i = 0; i < std::size(strings); ++i) {
            EXPECT_EQ(store.GetString("s" + std::to_string(i), "default"), strings[i]) << i;
        }
        EXPECT_EQ(store.GetString(""), "empty key");
        EXPECT_EQ(store.GetString(std::string_view("k\0ey", 4)), "nul in key");
    };

    PrefsStore store;
    ASSERT_TRUE(store.Open(file_));
    for (std::size_t i = 0; i < std::size(ints); ++i)
        store.SetInt("i" + std::to_string(i), ints[i]);
    for (std::size_t i = 0; i < std::size(floats); ++i)
        store.SetFloat("f" + std::to_string(i), floats[i]);
    store.SetFloat("nan", std::numeric_limits<float>::quiet_NaN());
    for (std::size_t i = 0; i < std::size(strings); ++i)
        store.SetString("s" + std::to_string(i), strings[i]);
    store.SetString("", "empty key");
    store.SetString(std::string_view("k\0ey", 4), "nul in key");
    check(store);
    // Close flushes before it empties the store, so the key is gone from memory while its value is
    // in the file.
    store.Close();
    EXPECT_FALSE(store.HasKey("i0"));

    PrefsStore reopened;
    ASSERT_TRUE(reopened.Open(file_));
    check(reopened);
    EXPECT_TRUE(Messages(LogType::Error).empty());
    EXPECT_TRUE(Messages(LogType::Warning).empty());
}

TEST_F(PrefsStoreTest, ReadingAnotherTypeGivesTheDefaultAndWarnsOncePerKey) {
    PrefsStore store;
    store.SetInt("int", 5);
    store.SetFloat("float", 2.5f);
    store.SetString("string", "text");

    // Two passes make ten mismatched reads over three keys. One warning per key means three in
    // total, ordered by each key's first bad read.
    for (int pass = 0; pass < 2; ++pass) {
        EXPECT_EQ(store.GetFloat("int", -1.0f), -1.0f);
        EXPECT_EQ(store.GetString("int", "d"), "d");
        EXPECT_EQ(store.GetInt("float", -1), -1);
        EXPECT_EQ(store.GetInt("string", -1), -1);
        EXPECT_EQ(store.GetFloat("string", -1.0f), -1.0f);
    }
    const auto warnings = Messages(LogType::Warning);
    ASSERT_EQ(warnings.size(), 3u);
    EXPECT_NE(warnings[0].find("'int'"), std::string::npos) << warnings[0];
    EXPECT_NE(warnings[1].find("'float'"), std::string::npos) << warnings[1];
    EXPECT_NE(warnings[2].find("'string'"), std::string::npos) << warnings[2];

    // The stored values are untouched, and a key written anew is reported anew.
    EXPECT_EQ(store.GetInt("int"), 5);
    EXPECT_EQ(store.GetFloat("float"), 2.5f);
    // Writing the key again clears its reported state. The string read that follows matches the
    // new type and stays quiet; the int read after it gives the fourth warning.
    store.SetString("int", "now a string");
    EXPECT_EQ(store.GetString("int"), "now a string");
    EXPECT_EQ(store.GetInt("int", 9), 9);
    EXPECT_EQ(Messages(LogType::Warning).size(), 4u);
}

TEST_F(PrefsStoreTest, DeletesReachTheFile) {
    {
        PrefsStore store;
        ASSERT_TRUE(store.Open(file_));
        store.SetInt("a", 1);
        store.SetInt("b", 2);
        store.SetInt("c", 3);
        ASSERT_TRUE(store.Flush());
        // Nothing below is flushed explicitly: these changes reach the file through the destructor
        // at the end of the block.
        store.DeleteKey("b");
        store.DeleteKey("never-set");
        store.SetInt("d", 4);
        store.DeleteKey("d");  // set and deleted within one frame
        EXPECT_TRUE(store.HasKey("a"));
        EXPECT_FALSE(store.HasKey("b"));
        EXPECT_FALSE(store.HasKey("d"));
    }
    {
        PrefsStore store;
        ASSERT_TRUE(store.Open(file_));
        EXPECT_EQ(store.Size(), 2u);
        EXPECT_EQ(store.GetInt("a"), 1);
        EXPECT_EQ(store.GetInt("c"), 3);
        EXPECT_FALSE(store.HasKey("b"));
        // Both changes land in the same flush. The table has to be emptied before "e" is inserted,
        // or the new key would be lost with the old ones.
        store.DeleteAll();
        EXPECT_FALSE(store.HasKey("a"));
        store.SetInt("e", 5);
    }
    PrefsStore store;
    ASSERT_TRUE(store.Open(file_));
    EXPECT_EQ(store.Size(), 1u);
    EXPECT_EQ(store.GetInt("e"), 5);
}

TEST_F(PrefsStoreTest, FlushCommitsOnlyWhenSomethingChanged) {
    PrefsStore store;
    ASSERT_TRUE(store.Open(file_));
    // The commits figure is a running total for the one store shared by all steps, so the steps
    // depend on their order.
    struct Step {
        const char* what;
        std::function<void()> frame;
        std::uint64_t commits;  // after the frame's flush
    };
    // Writing an equal value leaves the key clean, so the count stays at 1. The "-0 over 0" step
    // flushes once inside its frame (2 to 3) and once in the loop (3 to 4), which shows that -0.0f
    // counts as a change from 0.0f.
    const Step steps[] = {
        {"nothing", [] {}, 0},
        {"reads only", [&] { store.GetInt("a"), store.HasKey("a"), store.GetString("a"); }, 0},
        {"three writes", [&] { store.SetInt("a", 1), store.SetFloat("b", 2), store.SetString("c", "3"); }, 1},
        {"nothing again", [] {}, 1},
        {"same values again", [&] { store.SetInt("a", 1), store.SetFloat("b", 2), store.SetString("c", "3"); }, 1},
        {"delete of a missing key", [&] { store.DeleteKey("zzz"); }, 1},
        {"a changed value", [&] { store.SetInt("a", 2); }, 2},
        {"-0 over 0", [&] { store.SetFloat("z", 0.0f), store.Flush(), store.SetFloat("z", -0.0f); }, 4},
        {"a delete", [&] { store.DeleteKey("a"); }, 5},
        {"delete all", [&] { store.DeleteAll(); }, 6},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.frame();
        EXPECT_TRUE(store.Flush());
        EXPECT_FALSE(store.IsDirty());
        EXPECT_EQ(store.CommitCount(), step.commits);
    }
}

TEST_F(PrefsStoreTest, MemoryOnlyStoreKeepsValuesAndWritesNothing) {
    PrefsStore store;
    store.SetInt("a", 1);
    EXPECT_TRUE(store.IsDirty());
    // With no file, a flush succeeds by forgetting the changes: the dirty state ends, the value
    // stays and no commit is counted.
    EXPECT_TRUE(store.Flush());
    EXPECT_FALSE(store.IsDirty());
    EXPECT_EQ(store.GetInt("a"), 1);
    EXPECT_EQ(store.CommitCount(), 0u);
    EXPECT_FALSE(store.IsOpen());
}

TEST_F(PrefsStoreTest, OpeningFailsIntoMemoryWhenNoFileCanBeMade) {
    // A regular file stands where a folder would be needed, so creating the path fails whatever
    // permissions the test runs with.
    WriteBytes(dir_ / "plain-file", "x");
    const fs::path impossible = dir_ / "plain-file" / "prefs.sqlite";
    PrefsStore store;
    EXPECT_FALSE(store.Open(impossible));
    EXPECT_FALSE(store.IsOpen());
    const auto errors = Messages(LogType::Error);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find(impossible.string()), std::string::npos) << errors[0];
    store.SetInt("a", 1);
    EXPECT_TRUE(store.Flush());
    EXPECT_EQ(store.GetInt("a"), 1);
    EXPECT_EQ(ReadBytes(dir_ / "plain-file"), "x");
}

// Each case leaves a file that is not ours to read; the store must keep it, aside, and start a fresh one.
TEST_F(PrefsStoreTest, UnreadableFileIsMovedAsideAndTheStoreStartsEmpty) {
    struct Case {
        const char* what;
        std::function<void(const fs::path&)> make;
    };
    const Case cases[] = {
        {"garbage bytes",
         [](const fs::path& file) {
             std::string bytes;
             for (int i = 0; i < 300; ++i)
                 bytes += "not a database ";
             WriteBytes(file, bytes);
         }},
        {"garbage after a valid header",
         [](const fs::path& file) {
             // The first 100 bytes are SQLite's database header. Keeping them real and filling the
             // rest with junk gets the file past a header check, so the damage only shows when
             // content is read.
             ExecSql(file, "CREATE TABLE t(x); PRAGMA user_version=1;");
             std::string bytes = ReadBytes(file).substr(0, 100);
             bytes += std::string(8000, '\x5a');
             WriteBytes(file, bytes);
         }},
        {"our version with another table",
         [](const fs::path& file) { ExecSql(file, "CREATE TABLE prefs(a, b); PRAGMA user_version=1;"); }},
        {"another program's database",
         [](const fs::path& file) { ExecSql(file, "CREATE TABLE scores(name TEXT, points INTEGER);"); }},
        {"damaged pages",
         [](const fs::path& file) {
             {
                 // The inner block closes the store before the bytes are read. Closing the last
                 // connection moves WAL content into the main file; without that the raw copy
                 // could lack the rows.
                 PrefsStore store;
                 ASSERT_TRUE(store.Open(file));
                 for (int i = 0; i < 400; ++i)
                     store.SetString("key" + std::to_string(i), std::string(50, 'v'));
             }
             std::string bytes = ReadBytes(file);
             ASSERT_GT(bytes.size(), 3 * 4096u);
             // Overwrites bytes 4096 to 12287, which are pages 2 and 3 at SQLite's default page
             // size. Page 1, with the header and schema, stays intact. The size check above keeps
             // the index within the string.
             for (std::size_t i = 4096; i < 3 * 4096; ++i)
                 bytes[i] = static_cast<char>(i * 7);
             WriteBytes(file, bytes);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // SetUp runs once for the whole test, so folder and log are reset here. Otherwise the
        // "exactly one" checks below would count leftovers from earlier cases.
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        log_.clear();
        c.make(file_);
        const std::string original = ReadBytes(file_);

        PrefsStore store;
        EXPECT_TRUE(store.Open(file_));
        EXPECT_EQ(store.Size(), 0u);
        const auto aside = AsideFiles();
        ASSERT_EQ(aside.size(), 1u);
        // Compared inside EXPECT_TRUE so that a mismatch does not print thousands of binary bytes.
        EXPECT_TRUE(ReadBytes(aside[0]) == original) << "the moved file was changed";
        const auto errors = Messages(LogType::Error);
        ASSERT_EQ(errors.size(), 1u);
        // The quotes matter: the original path is a prefix of the moved file's path, so without
        // the closing quote this check would match the other name.
        EXPECT_NE(errors[0].find("'" + file_.string() + "'"), std::string::npos) << errors[0];
        EXPECT_NE(errors[0].find("'" + aside[0].string() + "'"), std::string::npos) << errors[0];

        store.SetInt("fresh", 1);
        store.Close();
        // The second open proves the replacement is a valid file: it loads the value and nothing
        // more is moved aside.
        ASSERT_TRUE(store.Open(file_));
        EXPECT_EQ(store.GetInt("fresh"), 1);
        EXPECT_EQ(AsideFiles().size(), 1u);
    }
}

TEST_F(PrefsStoreTest, RowsItCannotReadAreSkippedAndTheRestLoads) {
    {
        PrefsStore store;
        ASSERT_TRUE(store.Open(file_));
        store.SetInt("good", 1);
    }
    // Three rows are bad in different ways: an unknown type number, text where an int belongs, and
    // 4294967296 (2^32), which would become 0 if cut to 32 bits. The last row is valid and must
    // load.
    ExecSql(file_,
            "INSERT INTO prefs VALUES('odd-type', 9, 1, NULL, NULL);"
            "INSERT INTO prefs VALUES('int-as-text', 0, 'x', NULL, NULL);"
            "INSERT INTO prefs VALUES('too-big', 0, 4294967296, NULL, NULL);"
            "INSERT INTO prefs VALUES('hand-float', 1, NULL, 2.5, NULL);");
    PrefsStore store;
    ASSERT_TRUE(store.Open(file_));
    EXPECT_EQ(store.GetInt("good"), 1);
    EXPECT_EQ(store.GetFloat("hand-float"), 2.5f);
    EXPECT_EQ(store.Size(), 2u);
    const auto warnings = Messages(LogType::Warning);
    ASSERT_EQ(warnings.size(), 3u);
    // 'odd-type' was inserted first, yet 'int-as-text' is reported first: the expected order is by
    // key, not by insertion.
    EXPECT_NE(warnings[0].find("'int-as-text'"), std::string::npos) << warnings[0];
    EXPECT_TRUE(AsideFiles().empty());
    EXPECT_TRUE(Messages(LogType::Error).empty());
}

TEST_F(PrefsStoreTest, FailedFlushKeepsTheValuesAndRetries) {
    PrefsStore store;
    ASSERT_TRUE(store.Open(file_));
    store.SetInt("a", 1);
    ASSERT_TRUE(store.Flush());

    // Another connection holds the write lock, as a second copy of the game would.
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(file_.c_str(), &other), SQLITE_OK);
    // BEGIN IMMEDIATE takes the write lock at once, without waiting for a first write, so the
    // store's next transaction cannot start.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    store.SetInt("a", 2);
    store.SetString("b", "kept");
    EXPECT_FALSE(store.Flush());
    EXPECT_FALSE(store.Flush());  // the frame loop waits before trying again
    // Save ignores the one-second wait and really tries again, but the lock is still held.
    EXPECT_FALSE(store.Save());
    EXPECT_TRUE(store.IsDirty());
    EXPECT_EQ(store.CommitCount(), 1u);
    EXPECT_EQ(store.GetInt("a"), 2);
    const auto errors = Messages(LogType::Error);
    ASSERT_EQ(errors.size(), 1u);  // not once per frame
    EXPECT_NE(errors[0].find(file_.string()), std::string::npos) << errors[0];

    ASSERT_EQ(sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(other);
    // Save and not Flush, because the wait after the last failure may still be running. Both
    // pending keys go out in one transaction, so the count rises from 1 to 2.
    EXPECT_TRUE(store.Save());
    EXPECT_FALSE(store.IsDirty());
    EXPECT_EQ(store.CommitCount(), 2u);
    store.Close();

    ASSERT_TRUE(store.Open(file_));
    EXPECT_EQ(store.GetInt("a"), 2);
    EXPECT_EQ(store.GetString("b"), "kept");
}

// A writer killed at random points: what it leaves must open and hold one whole flush, never a mix of two.
TEST_F(PrefsStoreTest, KilledWriterLeavesTheLastWholeFlush) {
    constexpr int kBatch = 40;
    // The parent kills only after this many flushes have returned, which is why the surviving
    // counter must be at least 20.
    constexpr int kReadyAfter = 20;
    const std::string padding(120, 'p');
    for (int delayMs : {0, 2, 7, 25}) {
        SCOPED_TRACE(delayMs);
        const fs::path file = dir_ / ("killed-" + std::to_string(delayMs) + ".sqlite");
        int ready[2];
        ASSERT_EQ(pipe(ready), 0);
        // The store is created after the fork, inside the child, because an SQLite connection must
        // not be carried across a fork.
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // Only the store and _exit here: nothing of the test framework runs in the child.
            close(ready[0]);
            PrefsStore store;
            if (!store.Open(file)) _exit(2);
            // Each round writes 42 keys that all carry the same number i, so a mix of two flushes
            // would show as differing numbers. The loop ends only by a kill or by an _exit whose
            // code names the failed step.
            for (int i = 1;; ++i) {
                const std::string value = "value-" + std::to_string(i);
                store.SetInt("k", i);
                store.SetString("s", value);
                for (int j = 0; j < kBatch; ++j)
                    store.SetString("b" + std::to_string(j), value + padding);
                if (!store.Flush()) _exit(3);
                if (i == kReadyAfter) {
                    const char byte = 1;
                    if (write(ready[1], &byte, 1) != 1) _exit(4);
                }
            }
        }
        // The parent must drop its write end. Then, if the child dies early, poll wakes on the
        // hangup and read returns 0, instead of the test sitting out the 20 seconds.
        close(ready[1]);
        pollfd wait{ready[0], POLLIN, 0};
        const bool signalled = poll(&wait, 1, 20000) == 1;
        char byte = 0;
        const bool readyRead = signalled && read(ready[0], &byte, 1) == 1;
        close(ready[0]);
        if (readyRead) std::this_thread::sleep_for(std::chrono::milliseconds(delayMs));
        // Killing and reaping come before readyRead is asserted, so a writer that never got going
        // is not left running.
        kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(readyRead) << "the writer never got going; exit status " << status;
        ASSERT_TRUE(WIFSIGNALED(status)) << "the writer stopped by itself, code " << WEXITSTATUS(status);

        PrefsStore store;
        ASSERT_TRUE(store.Open(file));
        // The stored counter tells which flush survived, and everything else is checked against
        // it: with k at 23, "s" must be "value-23" and each "b" key must start with it.
        const int k = store.GetInt("k");
        EXPECT_GE(k, kReadyAfter);
        const std::string value = "value-" + std::to_string(k);
        EXPECT_EQ(store.GetString("s"), value);
        for (int j = 0; j < kBatch; ++j)
            ASSERT_EQ(store.GetString("b" + std::to_string(j)), value + padding) << j;
        // The 40 batch keys plus "k" and "s".
        EXPECT_EQ(store.Size(), kBatch + 2u);
        EXPECT_TRUE(Messages(LogType::Error).empty());
    }
}

}  // namespace
}  // namespace engine
