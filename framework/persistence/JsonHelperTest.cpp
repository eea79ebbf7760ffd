// The saved shapes of arrays, lists and dictionaries, and the strict integer-map reader.
#include "framework/persistence/JsonHelper.h"
#include "framework/persistence/SerializeDictionary.h"

#include <gtest/gtest.h>

using namespace game;

namespace {
// The enumerators are saved by number, 0 to 2, so reordering them would change the texts expected
// below.
enum class Tag { Spring, Ghost, Rocket };
struct Saved {
    int level = 0;
    std::string name;
    Tag tag = Tag::Spring;
};
// The expected texts list the members in this order.
FW_JSON_RECORD(Saved, level, name, tag)
}  // namespace

TEST(JsonHelperTest, ArraysAndListsUseTheItemsShape) {
    EXPECT_EQ(JsonHelper::ArrayToJson(std::vector<int>{1, 2, 3}), R"({"Items":[1,2,3]})");
    EXPECT_EQ(JsonHelper::ArrayFromJson<int>(R"({"Items":[1,2,3]})"), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(JsonHelper::ListToJson(std::vector<std::string>{}), R"({"Items":[]})");
    std::vector<Saved> records{{2, "b", Tag::Rocket}};
    const std::string text = JsonHelper::ListToJson(records);
    // Tag::Rocket is written as 2, and the next check turns that number back into the enumerator.
    EXPECT_EQ(text, R"({"Items":[{"level":2,"name":"b","tag":2}]})");
    EXPECT_EQ(JsonHelper::ListFromJson<Saved>(text).at(0).tag, Tag::Rocket);
    EXPECT_THROW(JsonHelper::ArrayFromJson<int>("{not json"), engine::JsonError);
}

TEST(JsonHelperTest, DictionariesUseTheTokensShapeInTheirOrder) {
    Dictionary<std::string, int64_t> d;
    d.Add("zeta", 5);
    d.Add("alpha", 1767225600);
    const std::string text = JsonHelper::DictionaryToJson(d);
    EXPECT_EQ(text, R"({"tokens":[{"Key":"zeta","Value":5},{"Key":"alpha","Value":1767225600}]})");
    auto back = JsonHelper::DictionaryFromJson<std::string, int64_t>(text);
    ASSERT_TRUE(back);
    // Items returns pairs in enumeration order, so this compares the order as well as the
    // contents; "zeta" stays ahead of "alpha" because nothing sorts the keys.
    EXPECT_EQ(back->Items(), d.Items());

    Dictionary<Tag, Saved> byTag;
    byTag.Add(Tag::Ghost, Saved{1, "g", Tag::Ghost});
    // A key need not be a string: it is stored as the value of "Key", not as a JSON member name,
    // so the enum key appears as the number 1.
    EXPECT_EQ(JsonHelper::DictionaryToJson(byTag), R"({"tokens":[{"Key":1,"Value":{"level":1,"name":"g","tag":1}}]})");

    // An empty token array gives an empty dictionary, whereas a text without "tokens" gives no
    // dictionary at all.
    auto empty = JsonHelper::DictionaryFromJson<std::string, int>(R"({"tokens":[]})");
    ASSERT_TRUE(empty);
    EXPECT_EQ(empty->Count(), 0u);
    // The extra parentheses keep the macro from splitting its argument at the comma between the
    // template arguments.
    EXPECT_FALSE((JsonHelper::DictionaryFromJson<std::string, int>(R"({"other":1})")));
    EXPECT_THROW((JsonHelper::DictionaryFromJson<std::string, int>(R"({"tokens":[{"Key":"a"},{"Key":"a"}]})")),
                 engine::ArgumentError);
}

TEST(JsonHelperTest, RemovedEntriesLeaveTheirPlaceToTheNextAddition) {
    Dictionary<std::string, int> d;
    d.Add("a", 1);
    d.Add("b", 2);
    d.Add("c", 3);
    // Removing "a" frees the first place, and "d" takes it, so the saved order becomes d, b, c and
    // not b, c, d.
    d.Remove("a");
    d.Add("d", 4);
    EXPECT_EQ(JsonHelper::DictionaryToJson(d),
              R"({"tokens":[{"Key":"d","Value":4},{"Key":"b","Value":2},{"Key":"c","Value":3}]})");
}

TEST(JsonHelperTest, TryParseIntDictAcceptsIntegersAndReportsEachFailure) {
    struct Case {
        const char* json;
        const char* error;  // null: accepted
    };
    // The accepted row mixes a plain integer, strings and floats with whole values; " -7 " also
    // needs its spaces trimmed. Among the refused rows, 2147483648 is one above the int maximum,
    // and "1.5" fails at the dot because strings are read as integers, not as floats.
    const Case cases[] = {
        {R"({"a":1,"b":"2","c":3.0,"d":1e3,"e":" -7 "})", nullptr},
        {"", "Пустая строка JSON."},
        {"   ", "Пустая строка JSON."},
        {"[1,2]", "Некорректный формат: корневой элемент должен быть объектом — { \"ключ\": значение, ... }."},
        {R"({"a":null})", "Поле \"a\" = null."},
        {R"({"a":2.5})", "Поле \"a\" содержит нецелое или слишком большое число."},
        {R"({"a":2147483648})", "Поле \"a\" содержит нецелое или слишком большое число."},
        {R"({"a":true})", "Поле \"a\" содержит нецелое или слишком большое число."},
        {R"({"a":"1.5"})", "Поле \"a\" содержит нецелое или слишком большое число."},
    };
    for (const Case& c : cases) {
        // Fresh outputs for each row keep one case from hiding what the next one leaves unset.
        std::optional<Dictionary<std::string, int>> result;
        std::optional<std::string> error;
        bool ok = JsonHelper::TryParseIntDict(c.json, result, error);
        EXPECT_EQ(ok, c.error == nullptr) << c.json;
        if (c.error) {
            EXPECT_FALSE(result) << c.json;
            // value_or lets a missing message show up as a failed comparison instead of reading an
            // empty optional.
            EXPECT_EQ(error.value_or(""), c.error) << c.json;
        } else {
            ASSERT_TRUE(result);
            EXPECT_FALSE(error);
            EXPECT_EQ(result->At("a"), 1);
            EXPECT_EQ(result->At("b"), 2);
            EXPECT_EQ(result->At("c"), 3);
            EXPECT_EQ(result->At("d"), 1000);
            EXPECT_EQ(result->At("e"), -7);
        }
    }
    std::optional<Dictionary<std::string, int>> result;
    std::optional<std::string> error;
    EXPECT_FALSE(JsonHelper::TryParseIntDict("{oops", result, error));
    // rfind with position 0 tests for a prefix; what follows it is the parser's own wording, which
    // is left unchecked.
    EXPECT_EQ(error->rfind("Синтаксическая ошибка JSON: ", 0), 0u);
}

TEST(SerializeDictionaryTest, ParallelListsRoundTripAndReadOnlyWholePairs) {
    Dictionary<std::string, int> d;
    d.Add("a", 1);
    d.Add("b", 2);
    EXPECT_EQ(SerializeDictionary::DicToJson(d), R"({"keys":["a","b"],"values":[1,2]})");
    // Three keys meet two values here, so "c" has no partner and is dropped without an error.
    auto back = SerializeDictionary::DicFromJson<std::string, int>(R"({"keys":["a","b","c"],"values":[1,2]})");
    EXPECT_EQ(back.Items(), d.Items());
}
