/*
 * Turns an exception's dynamic type into a short readable name by demangling the typeid name and
 * stripping it.
 */
#include "engine/core/Errors.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <typeinfo>

namespace engine {
namespace {

// Drops template arguments and "[abi:...]" tags, then every qualifier:
// "std::ios_base::failure[abi:cxx11]" -> "failure", "game::Box<int>::Error" -> "Error".
std::string ShortTypeName(const char* full) {
    std::string plain;
    int depth = 0;
    for (const char* p = full; *p; ++p) {
        const char c = *p;
        if (c == '<' || c == '[') {
            ++depth;
        } else if (c == '>' || c == ']') {
            if (depth > 0) --depth;
        } else if (depth == 0) {
            plain += c;
        }
    }
    // Runs after the template arguments are gone: "a::Box<b::C>" is "a::Box" by now and gives
    // "Box", while the full text would give "C>".
    if (auto colon = plain.rfind("::"); colon != std::string::npos) plain.erase(0, colon + 2);
    return plain;
}

}  // namespace

std::string ExceptionTypeName(const std::exception& e) {
    const char* mangled = typeid(e).name();
    int status = 0;
    // __cxa_demangle returns a malloc'ed buffer, hence std::free as the deleter.
    std::unique_ptr<char, decltype(&std::free)> demangled(abi::__cxa_demangle(mangled, nullptr, nullptr, &status),
                                                          &std::free);
    // If demangling fails, the mangled name is shortened instead.
    return ShortTypeName(status == 0 && demangled ? demangled.get() : mangled);
}

}  // namespace engine
