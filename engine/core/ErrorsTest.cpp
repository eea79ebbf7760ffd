/*
 * Checks the short exception names for engine, standard, local and nested template types.
 */
#include "engine/core/Errors.h"

#include <gtest/gtest.h>

#include <ios>
#include <vector>

namespace {

// The unnamed namespace adds a qualifier to the demangled name, which has to be stripped as well.
struct LocalError : std::runtime_error {
    LocalError() : std::runtime_error("local") {}
};

template <class T>
struct Boxed {
    struct Error : std::logic_error {
        Error() : std::logic_error("boxed") {}
    };
};

}  // namespace

TEST(ExceptionTypeNameTest, NamesTheDynamicTypeWithoutQualifiersOrTemplateArguments) {
    // The static type here is std::exception, so the expected name can only come from the dynamic
    // type.
    const std::exception& engineError = engine::InvalidOperationError("x");
    EXPECT_EQ(engine::ExceptionTypeName(engineError), "InvalidOperationError");
    EXPECT_EQ(engine::ExceptionTypeName(engine::ArgumentNullError("p")), "ArgumentNullError");
    EXPECT_EQ(engine::ExceptionTypeName(engine::FormatError("x")), "FormatError");
    EXPECT_EQ(engine::ExceptionTypeName(std::runtime_error("x")), "runtime_error");
    EXPECT_EQ(engine::ExceptionTypeName(std::exception()), "exception");
    EXPECT_EQ(engine::ExceptionTypeName(LocalError()), "LocalError");
    // The argument holds both "::" and nested brackets, so this covers the depth counting as well
    // as the qualifier cut.
    EXPECT_EQ(engine::ExceptionTypeName(Boxed<std::vector<int>>::Error()), "Error");
    // libstdc++ tags this one "[abi:cxx11]".
    EXPECT_EQ(engine::ExceptionTypeName(std::ios_base::failure("x")), "failure");
}
