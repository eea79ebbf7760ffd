/*
 * Turns JSON text into value trees and trees back into compact text. Parsing is left to
 * nlohmann::json, and the two entry points differ in how they report malformed text: one throws
 * JsonError, the other returns an empty optional. Writing is a recursive walk that appends to one
 * shared output string, with strings and floating-point numbers going through their own writers.
 * No state is kept between calls.
 */
#include "engine/data/Json.h"

#include <charconv>
#include <cmath>

namespace engine {
namespace {

// Length of the well-formed UTF-8 sequence at the start of `text`, or 0 when it is not one.
std::size_t Utf8SequenceLength(std::string_view text) {
    // Unchecked access: `text` must hold at least one byte, and later indexes are read only after
    // the size test below.
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(0);
    std::size_t length = 0;
    // Bounds for the second byte only, narrowed below for some leads; later bytes take the full
    // 0x80 to 0xBF. For example, E0 80 80 fails because 0x80 is below 0xA0.
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    // C0 and C1 are left out because they could only start overlong forms of ASCII.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0) low = 0xA0;   // overlong
        if (lead == 0xED) high = 0x9F;  // surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0) low = 0x90;   // overlong
        if (lead == 0xF4) high = 0x8F;  // beyond U+10FFFF
    } else {
        return 0;
    }
    if (text.size() < length) return 0;
    if (byte(1) < low || byte(1) > high) return 0;
    for (std::size_t i = 2; i < length; ++i) {
        if (byte(i) < 0x80 || byte(i) > 0xBF) return 0;
    }
    return length;
}

void WriteString(std::string_view text, std::string& out) {
    static constexpr char kHex[] = "0123456789abcdef";
    out.push_back('"');
    std::size_t i = 0;
    while (i < text.size()) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c >= 0x80) {
            const std::size_t length = Utf8SequenceLength(text.substr(i));
            if (length == 0) {
                // Replaces one byte and resumes at the next, so a valid sequence after a stray
                // byte survives. A cut-off E2 82 at the end of the text gives two replacement
                // characters.
                out.append("\xEF\xBF\xBD");
                ++i;
            } else {
                out.append(text.substr(i, length));
                i += length;
            }
            continue;
        }
        switch (c) {
            case '"':
                out.append("\\\"");
                break;
            case '\\':
                out.append("\\\\");
                break;
            case '\b':
                out.append("\\b");
                break;
            case '\f':
                out.append("\\f");
                break;
            case '\n':
                out.append("\\n");
                break;
            case '\r':
                out.append("\\r");
                break;
            case '\t':
                out.append("\\t");
                break;
            default:
                if (c < 0x20) {
                    out.append("\\u00");
                    out.push_back(kHex[c >> 4]);
                    out.push_back(kHex[c & 0xF]);
                } else {
                    out.push_back(static_cast<char>(c));
                }
        }
        ++i;
    }
    out.push_back('"');
}

template <class Number>
void WriteNumber(Number number, std::string& out) {
    // Enough for the longest results: 20 characters for a 64-bit integer, 24 for a double.
    // to_chars writes no terminator, so the end comes from the returned pointer.
    char text[32];
    const auto written = std::to_chars(text, text + sizeof text, number);
    out.append(text, written.ptr);
}

void WriteDouble(double number, std::string& out) {
    if (!std::isfinite(number)) {
        out.append("null");  // JSON has no NaN or infinity
        return;
    }
    // `out` already holds the text written before this number, so the search must start here or an
    // earlier "." or "e" would hide a missing fraction. 1.0 is first written as 1 and gets ".0";
    // 1e+30 stays as it is.
    const std::size_t start = out.size();
    WriteNumber(number, out);
    // A float field written as 1 would read back as an integer elsewhere; keep it visibly a float.
    if (out.find_first_of(".e", start) == std::string::npos) out.append(".0");
}

void Write(const Json& value, std::string& out) {
    switch (value.type()) {
        case Json::value_t::null:
        case Json::value_t::discarded:
            out.append("null");
            break;
        case Json::value_t::boolean:
            out.append(value.get<bool>() ? "true" : "false");
            break;
        case Json::value_t::number_integer:
            WriteNumber(value.get<std::int64_t>(), out);
            break;
        // Kept apart from the signed case because values above the int64 maximum, such as
        // 18446744073709551615, fit only in uint64.
        case Json::value_t::number_unsigned:
            WriteNumber(value.get<std::uint64_t>(), out);
            break;
        case Json::value_t::number_float:
            WriteDouble(value.get<double>(), out);
            break;
        case Json::value_t::string:
            WriteString(value.get_ref<const std::string&>(), out);
            break;
        case Json::value_t::binary:
            out.append("null");
            break;
        case Json::value_t::array: {
            out.push_back('[');
            bool first = true;
            for (const Json& item : value) {
                if (!first) out.push_back(',');
                first = false;
                Write(item, out);
            }
            out.push_back(']');
            break;
        }
        case Json::value_t::object: {
            out.push_back('{');
            bool first = true;
            // Members come out in the order the value stores them, which saved records rely on.
            for (const auto& [key, item] : value.items()) {
                if (!first) out.push_back(',');
                first = false;
                WriteString(key, out);
                out.push_back(':');
                Write(item, out);
            }
            out.push_back('}');
            break;
        }
    }
}

}  // namespace

Json ParseJson(std::string_view text) {
    try {
        return Json::parse(text);
    } catch (const Json::parse_error& e) {
        throw JsonError(e.what());
    }
}

std::optional<Json> TryParseJson(std::string_view text) noexcept {
    try {
        // With exceptions off, malformed text comes back as a discarded value. The text `null` is
        // not discarded: it gives a filled optional holding a JSON null.
        Json value = Json::parse(text, nullptr, /*allow_exceptions=*/false);
        if (value.is_discarded()) return std::nullopt;
        return value;
    } catch (...) {
        // Only allocation can fail here.
        return std::nullopt;
    }
}

std::string DumpJson(const Json& value) {
    // Our own writer rather than dump(): its numbers are the shortest that read back (dump's are not always), and
    // a string holding stray bytes must not make a save throw.
    std::string out;
    Write(value, out);
    return out;
}

}  // namespace engine
