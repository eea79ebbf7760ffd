/*
 * Finds an object's dynamic type name through RTTI and shortens it for messages.
 */
#include "engine/assets/AssetType.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <typeinfo>

namespace engine {

std::string TypeNameOf(const Object& object) {
    const char* mangled = typeid(object).name();
    int status = 0;
    // __cxa_demangle returns a malloc'ed buffer, so free has to release it. If demangling fails,
    // the mangled name is used.
    std::unique_ptr<char, decltype(&std::free)> demangled(abi::__cxa_demangle(mangled, nullptr, nullptr, &status),
                                                          &std::free);
    return std::string(detail::ShortName(status == 0 && demangled ? demangled.get() : mangled));
}

}  // namespace engine
