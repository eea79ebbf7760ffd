/*
 * Checks the Base64 codec with fixed vectors, round trips over all byte values, text broken up by
 * blanks, and malformed text. Each malformed input goes through both Decode and TryDecode, so the
 * throwing and the non-throwing call must agree on what is invalid. The tests share only constant
 * data and a small helper, so they can run in any order.
 */
#include "engine/core/Base64.h"

#include <gtest/gtest.h>

#include "engine/core/Errors.h"

namespace {

std::string AsText(const std::vector<std::uint8_t>& bytes) {
    return std::string(bytes.begin(), bytes.end());
}

struct KnownCase {
    const char* plain;
    const char* encoded;
};

// The test vectors of RFC 4648: every tail length and both padding forms.
constexpr KnownCase kKnown[] = {
    {"", ""},
    {"f", "Zg=="},
    {"fo", "Zm8="},
    {"foo", "Zm9v"},
    {"foob", "Zm9vYg=="},
    {"fooba", "Zm9vYmE="},
    {"foobar", "Zm9vYmFy"},
};

}  // namespace

TEST(Base64Test, EncodesAndDecodesTheStandardVectors) {
    for (const auto& c : kKnown) {
        SCOPED_TRACE(c.plain);
        EXPECT_EQ(engine::Base64::Encode(std::string_view(c.plain)), c.encoded);
        EXPECT_EQ(AsText(engine::Base64::Decode(c.encoded)), c.plain);
    }
}

TEST(Base64Test, RoundTripsEveryByteValueAtEveryTailLength) {
    std::vector<std::uint8_t> bytes;
    for (int i = 0; i < 256; ++i)
        bytes.push_back(static_cast<std::uint8_t>(255 - i));
    // Lengths 1 and 2 end in a padded group, 3 and 255 divide evenly, and 256 leaves one byte
    // after 85 full groups.
    for (std::size_t length : {std::size_t{1}, std::size_t{2}, std::size_t{3}, std::size_t{255}, std::size_t{256}}) {
        const std::span<const std::uint8_t> part(bytes.data(), length);
        const std::string text = engine::Base64::Encode(part);
        EXPECT_EQ(text.size() % 4, 0u);
        EXPECT_EQ(engine::Base64::Decode(text), std::vector<std::uint8_t>(part.begin(), part.end())) << length;
    }
    // The bytes 255, 254, 253 split into the sextets 63, 63, 59, 61, which reaches the '/' at the
    // alphabet's end.
    EXPECT_EQ(engine::Base64::Encode(std::span<const std::uint8_t>(bytes.data(), 3)), "//79");
}

TEST(Base64Test, SkipsBlanksAndLineBreaks) {
    EXPECT_EQ(AsText(engine::Base64::Decode("Zm9v\r\nYmFy\n")), "foobar");
    // Blanks may even stand between the padding characters.
    EXPECT_EQ(AsText(engine::Base64::Decode(" Zg = =\t")), "f");
}

TEST(Base64Test, RejectsMalformedText) {
    // Covers missing or surplus padding, a lone sextet, data after padding, characters of the
    // URL-safe alphabet, and a byte above 127, which must not become a negative table index.
    for (const char* bad : {"Zg", "Zg=", "Zm9vY", "Z===", "====", "Zm9v=", "Zm8==", "Zm9vYg===", "Zg==Zg==", "Zg=a",
                            "Zm9v!A==", "Zm-_", "Zm9v\x80"}) {
        SCOPED_TRACE(bad);
        EXPECT_THROW(engine::Base64::Decode(bad), engine::ArgumentError);
        // Starts non-empty so that the emptiness check below means something. "Zm9vY" also yields
        // three bytes before it fails.
        std::vector<std::uint8_t> out{1, 2, 3};
        EXPECT_FALSE(engine::Base64::TryDecode(bad, out));
        EXPECT_TRUE(out.empty());
    }
}

TEST(Base64Test, TryDecodeFillsTheBytesOnSuccess) {
    std::vector<std::uint8_t> out;
    ASSERT_TRUE(engine::Base64::TryDecode("Zm9vYmE=", out));
    EXPECT_EQ(AsText(out), "fooba");
}
