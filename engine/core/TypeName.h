#pragma once
// Short readable type names ("BikeController", not "game::BikeController") for log and error texts.
#include <string>
#include <string_view>

namespace engine {
namespace detail {

template <class T>
constexpr std::string_view RawTypeName() {
    std::string_view s = __PRETTY_FUNCTION__;  // "... [with T = game::Foo<int>; std::string_view = ...]"
    const auto start = s.find("T = ") + 4;
    auto end = s.find_first_of(";]", start);
    return s.substr(start, end - start);
}

constexpr std::string_view ShortName(std::string_view full) {
    // Drop template arguments, then every namespace qualifier.
    if (auto lt = full.find('<'); lt != std::string_view::npos) full = full.substr(0, lt);
    if (auto colon = full.rfind("::"); colon != std::string_view::npos) full = full.substr(colon + 2);
    return full;
}

}  // namespace detail

/// Short name of T without namespaces or template arguments.
template <class T>
constexpr std::string_view TypeName() {
    return detail::ShortName(detail::RawTypeName<T>());
}

}  // namespace engine
