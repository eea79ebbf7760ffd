/*
 * Turns a flat JSON object into a string-to-int dictionary, all or nothing. Blank text, a syntax
 * error and a root that is not an object are refused in that order, each with its own message.
 * Each member is then converted by the branch for its JSON type into a local map, and the first
 * bad one ends the read with a message naming its key. The caller's result is filled after the
 * last member has passed.
 */
#include "framework/persistence/JsonHelper.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace game {
namespace {

// A fixed set of characters, so the answer does not depend on the C locale and negative char
// values are harmless.
bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

std::string_view Trim(std::string_view s) {
    while (!s.empty() && IsSpace(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && IsSpace(s.back()))
        s.remove_suffix(1);
    return s;
}

// Integer number style of the invariant culture: surrounding white space and one leading sign.
bool ParseInvariantInt(std::string_view text, int& out) {
    text = Trim(text);
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    // A lone sign ends here; a second one, as in "--5", fails the digit test below.
    if (text.empty()) return false;
    int64_t value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return false;
        value = value * 10 + (c - '0');
        // The limit is one above the int maximum so that the digits of "-2147483648" get through
        // before the sign is applied. Testing after each digit also stops long input before the
        // 64-bit value can overflow.
        if (value > int64_t(std::numeric_limits<int>::max()) + 1) return false;
    }
    if (negative) value = -value;
    // Without a minus sign, 2147483648 passes the loop and is refused here.
    if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max()) return false;
    out = int(value);
    return true;
}

}  // namespace

bool JsonHelper::TryParseIntDict(std::string_view json, std::optional<Dictionary<std::string, int>>& result,
                                 std::optional<std::string>& error) {
    // Both outputs are cleared first, so nothing from an earlier call survives a failure.
    result.reset();
    error.reset();
    if (Trim(json).empty()) {
        error = "Пустая строка JSON.";
        return false;
    }
    engine::Json root;
    try {
        root = engine::Json::parse(json);
    } catch (const std::exception& e) {
        error = std::string("Синтаксическая ошибка JSON: ") + e.what();
        return false;
    }
    if (!root.is_object()) {
        error = "Некорректный формат: корневой элемент должен быть объектом — { \"ключ\": значение, ... }.";
        return false;
    }
    Dictionary<std::string, int> map;
    for (auto it = root.begin(); it != root.end(); ++it) {
        const std::string& key = it.key();
        const engine::Json& v = it.value();
        const std::string notInteger = "Поле \"" + key + "\" содержит нецелое или слишком большое число.";
        int value = 0;
        if (v.is_null()) {
            error = "Поле \"" + key + "\" = null.";
            return false;
        } else if (v.is_number_integer() && !v.is_number_unsigned()) {
            int64_t n = v.get<int64_t>();
            if (n < std::numeric_limits<int>::min() || n > std::numeric_limits<int>::max()) {
                error = notInteger;
                return false;
            }
            value = int(n);
        } else if (v.is_number_unsigned()) {
            uint64_t n = v.get<uint64_t>();
            if (n > uint64_t(std::numeric_limits<int>::max())) {
                error = notInteger;
                return false;
            }
            value = int(n);
        } else if (v.is_number_float()) {
            double d = v.get<double>();
            // Writing the range test as a negation also refuses NaN. 3.0 and 1e3 pass as 3 and
            // 1000, while 2.5 differs from its truncated value and fails.
            if (!(d >= -2147483648.0 && d <= 2147483647.0) || std::trunc(d) != d) {
                error = notInteger;
                return false;
            }
            value = int(d);
        } else if (v.is_string()) {
            if (!ParseInvariantInt(v.get_ref<const std::string&>(), value)) {
                error = notInteger;
                return false;
            }
        } else {
            error = notInteger;
            return false;
        }
        // The reader keeps the last of duplicate members, as a string-keyed map would.
        map.Set(key, value);
    }
    result = std::move(map);
    return true;
}

}  // namespace game
