#pragma once
// C#-style composite formatting ("{0} of {1}", "{0,-8}", "{0:F2}") with invariant-culture number text, so the
// game's log lines and labels read exactly as they were written.
#include <array>
#include <concepts>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>

namespace engine {

///@name Invariant number text
/// Shortest text that reads back as the same float ("0.1", "1", "1E+07", "NaN", "-Infinity").
std::string ToString(float value);
/// Shortest text that reads back as the same double ("0.1", "1E+15").
std::string ToString(double value);
/// Text under a standard ("F2", "N0", "P1", "E3", "G5", "R") or custom ("0.00", "#,##0") number format.
std::string ToString(float value, std::string_view format);
/// Text under a standard or custom number format; throws FormatError for an unknown specifier.
std::string ToString(double value, std::string_view format);

namespace detail {

/// One argument of a composite format, type-erased so the parser is compiled once for every call site.
struct FormatArg {
    const void* value;                                                             ///< the argument itself
    void (*append)(std::string& out, const void* value, std::string_view format);  ///< writes its text
};

/// Signed integer of `bytes` width (the width sets the two's complement digits of "X").
void AppendSigned(std::string& out, std::int64_t value, int bytes, std::string_view format);
/// Unsigned integer under a number format.
void AppendUnsigned(std::string& out, std::uint64_t value, std::string_view format);
/// Float under a number format (rounding works on its shortest round-trip digits).
void AppendFloat(std::string& out, float value, std::string_view format);
/// Double under a number format (rounding works on its shortest round-trip digits).
void AppendDouble(std::string& out, double value, std::string_view format);
/// "True" or "False".
void AppendBool(std::string& out, bool value);
/// Appends the composite format with its items replaced by the arguments' text.
void FormatTo(std::string& out, std::string_view format, std::span<const FormatArg> args);

template <class T>
concept HasToString = requires(const T& v) {
    { v.ToString() } -> std::convertible_to<std::string>;
};

template <class T>
concept HasFormattedToString = requires(const T& v, std::string_view f) {
    { v.ToString(f) } -> std::convertible_to<std::string>;
};

template <class T>
inline constexpr bool kAlwaysFalse = false;

template <class T>
const T& As(const void* p) {
    return *static_cast<const T*>(p);
}

template <class T>
FormatArg MakeFormatArg(const T& value) {
    using U = std::remove_cv_t<T>;
    if constexpr (std::is_same_v<U, bool>) {
        return {&value, [](std::string& o, const void* p, std::string_view) { AppendBool(o, As<bool>(p)); }};
    } else if constexpr (std::is_same_v<U, char>) {
        return {&value, [](std::string& o, const void* p, std::string_view) { o += As<char>(p); }};
    } else if constexpr (std::is_integral_v<U> && std::is_signed_v<U>) {
        return {&value, [](std::string& o, const void* p, std::string_view f) {
                    AppendSigned(o, As<U>(p), static_cast<int>(sizeof(U)), f);
                }};
    } else if constexpr (std::is_integral_v<U>) {
        return {&value, [](std::string& o, const void* p, std::string_view f) { AppendUnsigned(o, As<U>(p), f); }};
    } else if constexpr (std::is_same_v<U, float>) {
        return {&value, [](std::string& o, const void* p, std::string_view f) { AppendFloat(o, As<float>(p), f); }};
    } else if constexpr (std::is_floating_point_v<U>) {
        return {&value, [](std::string& o, const void* p, std::string_view f) {
                    AppendDouble(o, static_cast<double>(As<U>(p)), f);
                }};
    } else if constexpr (std::is_pointer_v<U> && std::is_convertible_v<U, const char*>) {
        // A null text prints as nothing, as a null string does.
        return {&value, [](std::string& o, const void* p, std::string_view) {
                    if (const char* s = As<U>(p)) o += s;
                }};
    } else if constexpr (std::is_convertible_v<const U&, std::string_view>) {
        return {&value, [](std::string& o, const void* p, std::string_view) { o += std::string_view(As<U>(p)); }};
    } else if constexpr (HasFormattedToString<U>) {
        return {&value, [](std::string& o, const void* p, std::string_view f) {
                    if constexpr (HasToString<U>) {
                        if (f.empty()) {
                            o += As<U>(p).ToString();
                            return;
                        }
                    }
                    o += As<U>(p).ToString(f);
                }};
    } else if constexpr (HasToString<U>) {
        return {&value, [](std::string& o, const void* p, std::string_view) { o += As<U>(p).ToString(); }};
    } else {
        static_assert(kAlwaysFalse<U>,
                      "engine::Format takes numbers, bool, text and types with a ToString() member; "
                      "give enums a name function and pass its result");
    }
}

}  // namespace detail

/// C# composite formatting with the invariant culture: "{index[,alignment][:format]}" items, "{{" and "}}" for
/// braces. Numbers take the standard and custom numeric formats, bool prints "True"/"False", types with a
/// ToString() member print that (ToString(format) when they have one and a format is given).
/// Throws FormatError on malformed text or an index past the last argument.
template <class... Args>
std::string Format(std::string_view format, const Args&... args) {
    const std::array<detail::FormatArg, sizeof...(Args)> list{detail::MakeFormatArg(args)...};
    std::string out;
    detail::FormatTo(out, format, list);
    return out;
}

}  // namespace engine
