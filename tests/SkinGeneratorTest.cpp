// The skin generator over a copy of the shipped content: what it writes is what is committed, a second run changes
// nothing, the files of skins the table no longer lists go, and a table it refuses leaves every file as it was.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>

#include "SourcePaths.h"
#include "tests/support/AppRun.h"

namespace fs = std::filesystem;

namespace {

// What the generator reads and writes, under the content root.
const char* const kGenerated[] = {"catalog.json", "resources/Skins", "templates/Skins"};

// Binary mode keeps every byte as it is on disk, which the exact comparisons rely on. A file that
// cannot be opened reads as an empty string.
std::string ReadFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Every file of the generated parts of a content root, by path under it.
std::map<std::string, std::string> Snapshot(const fs::path& content) {
    std::map<std::string, std::string> files;
    for (const char* part : kGenerated) {
        const fs::path at = content / part;
        // One of the parts is a plain file and is stored under its own name. A part that is
        // missing adds no entries, so the comparison later reports its files as gone.
        if (fs::is_regular_file(at)) files[part] = ReadFile(at);
        if (!fs::is_directory(at)) continue;
        // Keys are relative to the content root, as in "templates/Skins/Bike/Bike1 Gameplay.json",
        // so they do not depend on where the copy lies.
        for (const auto& entry : fs::recursive_directory_iterator(at))
            if (entry.is_regular_file()) files[fs::relative(entry.path(), content).string()] = ReadFile(entry.path());
    }
    return files;
}

// A copy of the generated parts of the shipped content and of the table, in `dir`.
fs::path CopyContent(const fs::path& dir) {
    const fs::path content = dir / "content";
    for (const char* part : kGenerated) {
        // The copy makes the last directory itself but not those above it: for "resources/Skins",
        // "content/resources" has to exist first.
        fs::create_directories((content / part).parent_path());
        fs::copy(fs::path(FW_CONTENT_DIR) / part, content / part, fs::copy_options::recursive);
    }
    // The table sits beside the content directory, not in it, so editing it never shows up in a
    // snapshot.
    fs::copy_file(FW_SOURCE_DIR "/tools/skins/SkinTable.csv", dir / "SkinTable.csv");
    return content;
}

int Generate(const fs::path& table, const fs::path& content, const fs::path& log) {
    // The quotes keep paths with spaces whole for the shell. Standard output is redirected first
    // and errors then follow it, so the log holds both.
    const std::string command = std::string("'") + FW_GENERATE_SKINS_BIN + "' '" + table.string() + "' '" +
                                content.string() + "' >'" + log.string() + "' 2>&1";
    // This is the status as the system call returns it, so compare it with zero only and do not
    // read it as an exit code.
    return std::system(command.c_str());
}

// Goes through both maps, since one direction alone would miss either lost or added files. Texts
// are compared inside EXPECT_TRUE so that a failure names the path without printing two whole
// files.
void ExpectSameFiles(const std::map<std::string, std::string>& want, const std::map<std::string, std::string>& got) {
    for (const auto& [path, text] : want) {
        auto it = got.find(path);
        if (it == got.end())
            ADD_FAILURE() << path << " is gone";
        else
            EXPECT_TRUE(it->second == text) << path << " changed";
    }
    for (const auto& [path, text] : got)
        EXPECT_TRUE(want.contains(path)) << path << " is new";
}

}  // namespace

TEST(SkinGenerator, WritesWhatIsCommittedAndASecondRunChangesNothing) {
    e2e::TempDir dir;
    const fs::path content = CopyContent(dir.path);
    // Taken before the stray Bike99 model is written, so the comparison after the first run passes
    // only if the generator has removed that file.
    const auto committed = Snapshot(content);
    // Guards against an empty snapshot, which would equal another empty one and prove nothing.
    ASSERT_TRUE(committed.contains("templates/Skins/Bike/Bike1 Gameplay.json"));
    // A model of a skin the table no longer lists.
    std::ofstream(content / "templates/Skins/Bike/Bike99 Gameplay.json") << "{}";

    ASSERT_EQ(Generate(dir.path / "SkinTable.csv", content, dir.path / "first.log"), 0)
        << ReadFile(dir.path / "first.log");
    ExpectSameFiles(committed, Snapshot(content));
    // Works on the output of the first run, so anything that grows or is reordered from run to run
    // would show here.
    ASSERT_EQ(Generate(dir.path / "SkinTable.csv", content, dir.path / "second.log"), 0)
        << ReadFile(dir.path / "second.log");
    ExpectSameFiles(committed, Snapshot(content));
}

TEST(SkinGenerator, RefusesABadTableAndWritesNothing) {
    struct Case {
        const char* what;
        const char* row;
        const char* replacement;
        const char* message;
    };
    // Each case changes one field of a real row, so the refusal can be tied to one rule. In the
    // last case the row text ends at the comma before the head item, and "cap" fills that field.
    const Case cases[] = {
        {"a second animal mount", "Bike,2,Coin,100,Red Rocket,,red/white,sport,",
         "Bike,2,Coin,100,Red Rocket,,red/white,animal,", "the animal mount is Bike34"},
        {"a colour off the palette", "Bike,3,Coin,150,Lime Zoom,,lime/black,classic,",
         "Bike,3,Coin,150,Lime Zoom,,lime/beige,classic,", "unknown colour beige"},
        {"the capybara in other clothes", "Player,17,Coin,1000,Capybara,,tan/brown/tan,capybara,none",
         "Player,17,Coin,1000,Capybara,,tan/brown/tan,regular,none", "Player17 is the capybara rider"},
        {"a second jet bike", "Bike,3,Coin,150,Lime Zoom,,lime/black,classic,",
         "Bike,3,Coin,150,Lime Zoom,,lime/black,jet,", "one bike is the jet bike, not 2"},
        {"a bike with a hat", "Bike,3,Coin,150,Lime Zoom,,lime/black,classic,",
         "Bike,3,Coin,150,Lime Zoom,,lime/black,classic,cap", "bikes wear no head item"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        e2e::TempDir dir;
        const fs::path content = CopyContent(dir.path);
        const auto before = Snapshot(content);
        std::string table = ReadFile(dir.path / "SkinTable.csv");
        const size_t at = table.find(c.row);
        // Stops the case when the row is not found; replacing at npos would throw.
        ASSERT_NE(at, std::string::npos) << "the table no longer has the row the case changes";
        table.replace(at, std::string(c.row).size(), c.replacement);
        std::ofstream(dir.path / "SkinTable.csv", std::ios::binary) << table;

        // A nonzero status alone could also come from a generator that failed to start, so the log
        // must name the broken rule as well.
        EXPECT_NE(Generate(dir.path / "SkinTable.csv", content, dir.path / "run.log"), 0);
        EXPECT_NE(ReadFile(dir.path / "run.log").find(c.message), std::string::npos) << ReadFile(dir.path / "run.log");
        // The snapshot was taken before the run, so files written ahead of the refusal would be
        // caught here.
        ExpectSameFiles(before, Snapshot(content));
    }
}
