/*
 * Turns marked-up UTF-8 text into a flat list of characters and sprites, each carrying its
 * finished style, so that users of the list need no knowledge of tags. Parse looks for the next
 * '<' and lets ReadTag judge the shape of what follows, then decides itself whether the name and
 * value mean anything. An accepted tag changes the open styles or adds an element; a refused one
 * gives up only its '<' as text, and the scan goes on right behind it. StripTags runs the same
 * parser and encodes just the characters.
 */
#include "engine/ui/RichText.h"

#include <cctype>
#include <charconv>
#include <cstdlib>
#include <optional>
#include <utility>

namespace engine {
namespace {

// The colour is packed as 0xRRGGBB without alpha; ParseColor makes it opaque. Names must be in
// lower case, because the input is lowered before the comparison.
struct NamedColor {
    const char* name;
    uint32_t rgb;
};

// The colour names rich text accepts.
constexpr NamedColor kColors[] = {
    {"aqua", 0x00ffff},      {"black", 0x000000},   {"blue", 0x0000ff},    {"brown", 0xa52a2a},  {"cyan", 0x00ffff},
    {"darkblue", 0x0000a0},  {"fuchsia", 0xff00ff}, {"green", 0x008000},   {"grey", 0x808080},   {"gray", 0x808080},
    {"lightblue", 0xadd8e6}, {"lime", 0x00ff00},    {"magenta", 0xff00ff}, {"maroon", 0x800000}, {"navy", 0x000080},
    {"olive", 0x808000},     {"orange", 0xffa500},  {"purple", 0x800080},  {"red", 0xff0000},    {"silver", 0xc0c0c0},
    {"teal", 0x008080},      {"white", 0xffffff},   {"yellow", 0xffff00},
};

// Works byte by byte. The cast matters: std::tolower has undefined behaviour for negative values,
// which bytes from 0x80 up give where char is signed.
std::string Lower(std::string_view s) {
    std::string out(s);
    for (char& c : out)
        c = char(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t'))
        s.remove_suffix(1);
    return s;
}

std::string_view Unquote(std::string_view s) {
    s = Trim(s);
    // Only a matching pair is removed. The length check keeps a single quote character from
    // serving as both ends.
    if (s.size() >= 2 && (s.front() == '"' || s.front() == '\'') && s.back() == s.front())
        s = s.substr(1, s.size() - 2);
    return s;
}

// Gives −1 for anything that is no hex digit, which ParseColor uses to refuse the colour.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

std::optional<float> ParseNumber(std::string_view s) {
    s = Trim(s);
    if (s.empty()) return std::nullopt;
    // std::strtof needs a terminated string, which a view does not promise, hence the copy.
    std::string copy(s);
    char* end = nullptr;
    const float v = std::strtof(copy.c_str(), &end);
    // The number must use up the whole text, so "20" is read but "20px" is refused.
    if (end != copy.c_str() + copy.size()) return std::nullopt;
    return v;
}

// A tag found at the start of `rest` (which begins with '<'); its length, or 0 when it is none.
struct Tag {
    std::string name;  // lower case, without the '/'
    bool closing = false;
    // This view and the next point into the text given to ReadTag and are valid only as long as
    // that text is.
    std::string_view value;       // after '=' in "<name=value>", unquoted
    std::string_view attributes;  // what follows the name
    size_t length = 0;
};

// For "<color=red>x" the '>' is at index 10, the name is "color", the attributes are "=red", the
// value is "red" and the length is 11. The length is set last, so each early return reports no
// tag.
Tag ReadTag(std::string_view rest) {
    Tag tag;
    const size_t close = rest.find('>');
    if (close == std::string_view::npos) return tag;
    std::string_view inner = rest.substr(1, close - 1);
    // Another '<' inside means that the first one is plain text. Refusing here lets the later one
    // be tried as a tag of its own, as in "a < b <i>c".
    if (inner.find('<') != std::string_view::npos || inner.empty()) return tag;
    if (inner.front() == '/') {
        tag.closing = true;
        inner.remove_prefix(1);
    }
    size_t nameEnd = 0;
    // The name ends at the first character that is no letter, so "<b2>" reads as "b" with the
    // attributes "2"; Parse refuses it because bold takes no attributes.
    while (nameEnd < inner.size() && std::isalpha(static_cast<unsigned char>(inner[nameEnd])))
        ++nameEnd;
    if (nameEnd == 0) return tag;
    tag.name = Lower(inner.substr(0, nameEnd));
    tag.attributes = inner.substr(nameEnd);
    if (!tag.attributes.empty() && tag.attributes.front() == '=') tag.value = Unquote(tag.attributes.substr(1));
    tag.length = close + 1;
    return tag;
}

// The value of `key=...` among sprite attributes (" name=coin tint=1").
std::optional<std::string_view> Attribute(std::string_view attributes, std::string_view key) {
    size_t pos = 0;
    // Searching " name=coin tint=1" for "tint" first reads "name" and its value up to index 10,
    // then goes on from there and finds "tint" with the value "1". Each round ends behind an '=',
    // so the loop moves forward.
    while (pos < attributes.size()) {
        while (pos < attributes.size() && attributes[pos] == ' ')
            ++pos;
        size_t eq = attributes.find('=', pos);
        if (eq == std::string_view::npos) return std::nullopt;
        std::string_view k = Trim(attributes.substr(pos, eq - pos));
        size_t vStart = eq + 1, vEnd;
        // A quoted value runs to the same kind of quote and may hold spaces. Without the closing
        // quote the search gives up.
        if (vStart < attributes.size() && (attributes[vStart] == '"' || attributes[vStart] == '\'')) {
            vEnd = attributes.find(attributes[vStart], vStart + 1);
            if (vEnd == std::string_view::npos) return std::nullopt;
            ++vEnd;
        } else {
            vEnd = attributes.find(' ', vStart);
            if (vEnd == std::string_view::npos) vEnd = attributes.size();
        }
        if (Lower(k) == key) return Unquote(attributes.substr(vStart, vEnd - vStart));
        pos = vEnd;
    }
    return std::nullopt;
}

}  // namespace

std::u32string RichText::DecodeUtf8(std::string_view text) {
    std::u32string out;
    // Each code point takes at least one byte, so the byte count is enough room.
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        size_t extra = 0;
        char32_t cp = c;
        if (c >= 0x80) {
            // The top bits of the first byte tell how many bytes follow, and the rest are the
            // first bits of the code point. For 0xD0 0x9F one byte follows: 0x10 shifted left by
            // 6, with 0x1F added, gives U+041F.
            if ((c >> 5) == 0x6) {
                extra = 1;
                cp = c & 0x1f;
            } else if ((c >> 4) == 0xe) {
                extra = 2;
                cp = c & 0x0f;
            } else if ((c >> 3) == 0x1e) {
                extra = 3;
                cp = c & 0x07;
            } else {
                // A continuation byte without a start, or a byte that can start nothing, costs one
                // replacement character and one byte.
                out.push_back(U'\uFFFD');
                ++i;
                continue;
            }
        }
        // Checks that the sequence fits before the loop reads ahead, so text cut off at its end is
        // not overrun.
        bool ok = i + extra < text.size();
        for (size_t k = 1; ok && k <= extra; ++k) {
            const unsigned char cc = static_cast<unsigned char>(text[i + k]);
            ok = (cc & 0xc0) == 0x80;
            cp = (cp << 6) | (cc & 0x3f);
        }
        if (!ok) {
            out.push_back(U'\uFFFD');
            // Only the first byte is skipped. The bytes after it are looked at again, so a good
            // character behind a broken start survives.
            ++i;
            continue;
        }
        out.push_back(cp);
        i += extra + 1;
    }
    return out;
}

// Uses one to four bytes depending on the size of the code point, six bits in each following byte.
// U+FFFD takes three: 0xEF 0xBF 0xBD.
std::string RichText::EncodeUtf8(std::u32string_view text) {
    std::string out;
    for (char32_t cp : text) {
        if (cp < 0x80) {
            out.push_back(char(cp));
        } else if (cp < 0x800) {
            out.push_back(char(0xc0 | (cp >> 6)));
            out.push_back(char(0x80 | (cp & 0x3f)));
        } else if (cp < 0x10000) {
            out.push_back(char(0xe0 | (cp >> 12)));
            out.push_back(char(0x80 | ((cp >> 6) & 0x3f)));
            out.push_back(char(0x80 | (cp & 0x3f)));
        } else {
            out.push_back(char(0xf0 | (cp >> 18)));
            out.push_back(char(0x80 | ((cp >> 12) & 0x3f)));
            out.push_back(char(0x80 | ((cp >> 6) & 0x3f)));
            out.push_back(char(0x80 | (cp & 0x3f)));
        }
    }
    return out;
}

// The output is written only on success, so a caller's colour survives a refused value.
bool RichText::ParseColor(std::string_view value, Color& color) {
    value = Unquote(value);
    if (!value.empty() && value.front() == '#') {
        std::string_view hex = value.substr(1);
        int digits[8];
        // Stops at eight digits to stay inside the array; a longer value is then refused by its
        // length in the switch.
        for (size_t i = 0; i < hex.size() && i < 8; ++i)
            if ((digits[i] = HexDigit(hex[i])) < 0) return false;
        auto pair = [&](int i) { return float(digits[i] * 16 + digits[i + 1]) / 255.0f; };
        // Multiplying by 17 doubles a digit: "a" is 10, giving 170, the same as "aa".
        auto single = [&](int i) { return float(digits[i] * 17) / 255.0f; };
        switch (hex.size()) {
            case 3:
                color = Color(single(0), single(1), single(2), 1);
                return true;
            case 4:
                color = Color(single(0), single(1), single(2), single(3));
                return true;
            case 6:
                color = Color(pair(0), pair(2), pair(4), 1);
                return true;
            case 8:
                color = Color(pair(0), pair(2), pair(4), pair(6));
                return true;
            default:
                return false;
        }
    }
    const std::string name = Lower(value);
    for (const NamedColor& nc : kColors)
        if (name == nc.name) {
            color = Color(float((nc.rgb >> 16) & 0xff) / 255.0f, float((nc.rgb >> 8) & 0xff) / 255.0f,
                          float(nc.rgb & 0xff) / 255.0f, 1);
            return true;
        }
    return false;
}

std::vector<RichTextElement> RichText::Parse(std::string_view text, const RichTextStyle& base, bool richText) {
    std::vector<RichTextElement> out;
    // Colours and sizes are stacks because closing a tag must bring back the value outside it.
    // Bold and italic need only a count of open tags, so in "<b><b>a</b>b</b>" the second letter
    // is still bold.
    std::vector<Color> colors;
    std::vector<float> sizes;
    int bold = 0, italic = 0;
    // Works out the look from the tags open at the moment of the call. Bold or italic from the
    // base cannot be closed by a tag.
    auto style = [&] {
        RichTextStyle s = base;
        if (!colors.empty()) {
            s.color = colors.back();
            s.tagColor = true;
        }
        if (!sizes.empty()) s.size = sizes.back();
        s.bold = base.bold || bold > 0;
        s.italic = base.italic || italic > 0;
        return s;
    };
    // Chunks are cut at '<', which never occurs inside a multi-byte UTF-8 sequence, so decoding
    // them one by one splits no character.
    auto literal = [&](std::string_view chunk) {
        for (char32_t c : DecodeUtf8(chunk)) {
            RichTextElement e;
            e.character = c;
            e.style = style();
            out.push_back(std::move(e));
        }
    };
    size_t i = 0;
    while (i < text.size()) {
        const size_t lt = richText ? text.find('<', i) : std::string_view::npos;
        if (lt == std::string_view::npos) {
            literal(text.substr(i));
            break;
        }
        literal(text.substr(i, lt - i));
        const Tag tag = ReadTag(text.substr(lt));
        bool taken = false;
        if (tag.length > 0) {
            // Relative sizes build on the enclosing size: from a base of 14, "150%" gives 21, and
            // "+6" inside it gives 27.
            const float current = sizes.empty() ? base.size : sizes.back();
            if (tag.closing) {
                // Each kind is tracked on its own, so tags may close in crossed order. The checks
                // for an open tag keep the counts from going negative and the stacks from being
                // popped when empty.
                if (tag.name == "b" && bold > 0)
                    --bold, taken = true;
                else if (tag.name == "i" && italic > 0)
                    --italic, taken = true;
                else if (tag.name == "color" && !colors.empty())
                    colors.pop_back(), taken = true;
                else if (tag.name == "size" && !sizes.empty())
                    sizes.pop_back(), taken = true;
            } else if ((tag.name == "b" || tag.name == "i" || tag.name == "br") && tag.attributes.empty()) {
                if (tag.name == "b")
                    ++bold;
                else if (tag.name == "i")
                    ++italic;
                else {
                    RichTextElement e;
                    e.character = U'\n';
                    e.style = style();
                    out.push_back(std::move(e));
                }
                taken = true;
            } else if (tag.name == "color" && !tag.value.empty()) {
                Color c;
                // A colour that cannot be read pushes nothing, and the tag stays in the text.
                if (ParseColor(tag.value, c)) colors.push_back(c), taken = true;
            } else if (tag.name == "size" && !tag.value.empty()) {
                std::string_view v = tag.value;
                std::optional<float> size;
                if (v.back() == '%') {
                    if (auto p = ParseNumber(v.substr(0, v.size() - 1))) size = current * *p / 100.0f;
                } else if (v.front() == '+' || v.front() == '-') {
                    // The sign is part of the number, so "-6" is added as it stands and makes the
                    // text smaller.
                    if (auto d = ParseNumber(v)) size = current + *d;
                } else {
                    size = ParseNumber(v);
                }
                // Covers all three forms: "0" is refused, and so is "-20" at size 14, which would
                // give −6.
                if (size && *size > 0) sizes.push_back(*size), taken = true;
            } else if (tag.name == "sprite") {
                RichTextElement e;
                e.kind = RichTextElement::Kind::Sprite;
                e.style = style();
                if (!tag.value.empty() && tag.value.find('=') == std::string_view::npos) {
                    int index = -1;
                    auto [p, ec] = std::from_chars(tag.value.data(), tag.value.data() + tag.value.size(), index);
                    // The whole value must be a number from 0 up; "2x" stops short of the end and
                    // is refused.
                    if (ec == std::errc() && p == tag.value.data() + tag.value.size() && index >= 0) {
                        e.spriteIndex = index;
                        taken = true;
                    }
                } else if (auto name = Attribute(tag.attributes, "name"); name && !name->empty()) {
                    e.spriteName = std::string(*name);
                    taken = true;
                } else if (auto index = Attribute(tag.attributes, "index")) {
                    int n = -1;
                    auto [p, ec] = std::from_chars(index->data(), index->data() + index->size(), n);
                    if (ec == std::errc() && n >= 0) {
                        e.spriteIndex = n;
                        taken = true;
                    }
                }
                // The element is built before its source is known to be good, and is dropped here
                // if neither a name nor an index was found.
                if (taken) out.push_back(std::move(e));
            }
        }
        if (taken) {
            i = lt + tag.length;
        } else {
            literal(text.substr(lt, 1));
            // Moves on by one character only, so a real tag inside the refused stretch is still
            // found.
            i = lt + 1;
        }
    }
    return out;
}

std::string RichText::StripTags(std::string_view text) {
    std::u32string chars;
    // The default style will do, because only the characters are read. Line breaks from <br> are
    // characters and stay in.
    for (const RichTextElement& e : Parse(text, RichTextStyle{}))
        if (e.kind == RichTextElement::Kind::Character) chars.push_back(e.character);
    return EncodeUtf8(chars);
}

}  // namespace engine
