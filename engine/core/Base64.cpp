/*
 * Turns bytes into padded Base64 text and back. Encoding packs three bytes into a 24-bit group and
 * writes it as four characters, filling a short last group with '='. Both decoding calls run the
 * same strict single pass, which classifies each character through a 256-entry table built at
 * compile time. They differ only in how they report bad text: one throws, the other returns false.
 * Nothing is kept between calls.
 */
#include "engine/core/Base64.h"

#include <array>

#include "engine/core/Errors.h"

namespace engine {
namespace {

// A character's index is its 6-bit value. The decode table is derived from this string, so the two
// directions cannot drift apart.
constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Both markers are negative, so they cannot be mistaken for a sextet in 0..63.
constexpr std::int8_t kSkip = -2;
constexpr std::int8_t kInvalid = -1;

constexpr std::array<std::int8_t, 256> MakeDecodeTable() {
    std::array<std::int8_t, 256> table{};
    for (auto& v : table)
        v = kInvalid;
    for (int i = 0; i < 64; ++i)
        table[static_cast<unsigned char>(kAlphabet[i])] = static_cast<std::int8_t>(i);
    for (char c : {' ', '\t', '\r', '\n'})
        table[static_cast<unsigned char>(c)] = kSkip;
    return table;
}

constexpr std::array<std::int8_t, 256> kDecode = MakeDecodeTable();

// On failure `out` may still hold the bytes decoded before the bad character, so callers must drop
// them.
bool DecodeInto(std::string_view text, std::vector<std::uint8_t>& out) {
    out.clear();
    out.reserve(text.size() / 4 * 3);
    std::uint32_t group = 0;
    int filled = 0;   // sextets in the current group of four
    int padding = 0;  // '=' seen; after the first one only padding and blanks may follow
    bool closed = false;
    for (char ch : text) {
        const std::int8_t v = kDecode[static_cast<unsigned char>(ch)];
        if (v == kSkip) continue;
        // Must come before the kInvalid check, because '=' is not in the alphabet and the table
        // marks it invalid.
        if (ch == '=') {
            // Padding only completes a last group that already holds two or three sextets.
            if (closed || filled < 2) return false;
            if (filled + ++padding == 4) {
                // Shifts the short group up to a full 24 bits. For "Zg==" the sextets 25 and 32
                // give 1632; shifted left by 12 and read from bit 16 that is 102, the letter 'f'.
                const std::uint32_t g = group << (6 * padding);
                out.push_back(static_cast<std::uint8_t>(g >> 16));
                if (filled == 3) out.push_back(static_cast<std::uint8_t>(g >> 8));
                closed = true;
            }
            continue;
        }
        // Data after any '=' is refused, so two padded texts joined together do not decode.
        if (v == kInvalid || padding > 0) return false;
        group = (group << 6) | static_cast<std::uint32_t>(v);
        if (++filled == 4) {
            out.push_back(static_cast<std::uint8_t>(group >> 16));
            out.push_back(static_cast<std::uint8_t>(group >> 8));
            out.push_back(static_cast<std::uint8_t>(group));
            group = 0;
            filled = 0;
        }
    }
    // Unpadded tails are rejected, as the original runtime does.
    return padding == 0 ? filled == 0 : closed;
}

}  // namespace

std::string Base64::Encode(std::span<const std::uint8_t> bytes) {
    std::string out;
    // Rounds up to whole groups: 4 bytes give (4 + 2) / 3 * 4 = 8 characters. The writes below go
    // through a raw pointer and rely on this exact size.
    out.resize((bytes.size() + 2) / 3 * 4);
    char* dst = out.data();
    std::size_t i = 0;
    for (; i + 3 <= bytes.size(); i += 3) {
        const std::uint32_t g = (std::uint32_t{bytes[i]} << 16) | (std::uint32_t{bytes[i + 1]} << 8) | bytes[i + 2];
        *dst++ = kAlphabet[(g >> 18) & 63];
        *dst++ = kAlphabet[(g >> 12) & 63];
        *dst++ = kAlphabet[(g >> 6) & 63];
        *dst++ = kAlphabet[g & 63];
    }
    if (const std::size_t rest = bytes.size() - i; rest > 0) {
        // One leftover byte gives two characters and "==", two give three characters and one '='.
        // The unused low bits stay zero.
        std::uint32_t g = std::uint32_t{bytes[i]} << 16;
        if (rest == 2) g |= std::uint32_t{bytes[i + 1]} << 8;
        *dst++ = kAlphabet[(g >> 18) & 63];
        *dst++ = kAlphabet[(g >> 12) & 63];
        *dst++ = rest == 2 ? kAlphabet[(g >> 6) & 63] : '=';
        *dst++ = '=';
    }
    return out;
}

std::string Base64::Encode(std::string_view text) {
    return Encode(std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

std::vector<std::uint8_t> Base64::Decode(std::string_view text) {
    std::vector<std::uint8_t> out;
    if (!DecodeInto(text, out)) {
        throw ArgumentError(
            "The input is not a valid Base-64 string as it contains a non-base 64 character, more than two padding "
            "characters, or an illegal character among the padding characters.",
            "s");
    }
    return out;
}

bool Base64::TryDecode(std::string_view text, std::vector<std::uint8_t>& out) {
    if (DecodeInto(text, out)) return true;
    // Removes bytes decoded before the error, so a caller never sees a partial result.
    out.clear();
    return false;
}

}  // namespace engine
