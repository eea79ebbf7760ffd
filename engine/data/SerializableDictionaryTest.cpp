/*
 * Checks SerializableDictionary from the outside: entry order and lookups after edits, then the
 * two content forms, comparing the reader's error text as well as the entries that remain. The
 * Read helper returns that error, which is empty after a clean read.
 */
#include "engine/data/SerializableDictionary.h"

#include <gtest/gtest.h>

#include "engine/data/fixtures/ProbeValues.h"

namespace engine {
namespace {

using fixtures::ProbeMode;

template <class K, class V>
std::string Read(const char* text, SerializableDictionary<K, V>& dict) {
    FieldReader reader;
    ReadField(Json::parse(text), dict, reader);
    return reader.error;
}

TEST(SerializableDictionary, KeepsTheOrderOfItsEntries) {
    SerializableDictionary<std::string, int> d;
    d.Add("zeta", 1);
    d.Add("alpha", 2);
    d["mid"] = 3;
    EXPECT_EQ(d.Keys(), (std::vector<std::string>{"zeta", "alpha", "mid"}));
    // Removing entry 1 moves "mid" from position 2 to 1, so the later At("mid") works only if the
    // index was rebuilt.
    EXPECT_TRUE(d.Remove("alpha"));
    EXPECT_EQ(d.Keys(), (std::vector<std::string>{"zeta", "mid"}));
    EXPECT_EQ(d.At("mid"), 3);
    int v = 0;
    EXPECT_FALSE(d.TryGetValue("alpha", v));
    EXPECT_THROW(d.Add("zeta", 9), ArgumentError);
    EXPECT_THROW(d.At("alpha"), KeyNotFoundError);
    EXPECT_FALSE(d.TryAdd("zeta", 9));
    EXPECT_EQ(d.At("zeta"), 1);
}

TEST(SerializableDictionary, ReadsTheObjectFormForTextAndEnumKeys) {
    SerializableDictionary<ProbeMode, int> byMode;
    // "1" is not an enum name, so it is parsed as a number and gives Run. The key order expected
    // below also needs Json to keep members as written.
    EXPECT_EQ(Read(R"({"Jump": 7, "Idle": 1, "1": 5})", byMode), "");
    EXPECT_EQ(byMode.Keys(), (std::vector<ProbeMode>{ProbeMode::Jump, ProbeMode::Idle, ProbeMode::Run}));
    EXPECT_EQ(byMode.At(ProbeMode::Run), 5);
    // A read replaces the whole dictionary: Jump and Run from the first read are gone afterwards.
    EXPECT_EQ(Read(R"({"Fly": 7, "Idle": 2})", byMode), "'Fly' is not a key of this dictionary");
    EXPECT_EQ(byMode.Count(), 1u);  // the good entry stays, the bad one is left out
    EXPECT_EQ(byMode.At(ProbeMode::Idle), 2);

    SerializableDictionary<std::string, std::vector<std::string>> deps;
    EXPECT_EQ(Read(R"({"no_ads": ["vip_club", "pack"], "coins": []})", deps), "");
    EXPECT_EQ(deps.At("no_ads"), (std::vector<std::string>{"vip_club", "pack"}));
}

TEST(SerializableDictionary, ReadsTheEntryListFormAndKeepsTheFirstOfARepeatedKey) {
    SerializableDictionary<int, std::string> d;
    EXPECT_EQ(Read(R"([{"key": 3, "value": "c"}, {"key": 1, "value": "a"}, {"key": 3, "value": "again"}])", d),
              "entry 2 repeats a key; the first entry is kept");
    EXPECT_EQ(d.Keys(), (std::vector<int>{3, 1}));
    EXPECT_EQ(d.At(3), "c");
    // An unreadable key drops its entry, and the empty result still replaces the two earlier
    // entries.
    EXPECT_EQ(Read(R"([{"key": "x", "value": "c"}])", d),
              "key of entry 0: expected a whole number, found the text \"x\"");
    EXPECT_EQ(d.Count(), 0u);
    EXPECT_NE(Read(R"([{"k": 1}])", d).find("entry 0: expected {\"key\""), std::string::npos);
}

}  // namespace
}  // namespace engine
