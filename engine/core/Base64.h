#pragma once
// Base64 text of binary data (standard alphabet, '=' padding), for saves and payloads that must travel as text.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// Static Base64 encoder and decoder shaped like the original runtime's Convert.To/FromBase64String.
class Base64 {
public:
    /// Padded Base64 text of the bytes.
    static std::string Encode(std::span<const std::uint8_t> bytes);
    /// Padded Base64 text of the string's bytes (UTF-8 text stays UTF-8).
    static std::string Encode(std::string_view text);
    /// Bytes of padded Base64 text; blanks, tabs and line breaks are skipped. Throws ArgumentError when invalid.
    static std::vector<std::uint8_t> Decode(std::string_view text);
    /// Like Decode, but reports invalid text by returning false (out is then cleared).
    static bool TryDecode(std::string_view text, std::vector<std::uint8_t>& out);
};

}  // namespace engine
