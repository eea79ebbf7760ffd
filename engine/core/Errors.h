#pragma once
// The error kinds the game raises and catches, shaped like the original engine's exception types.
#include <stdexcept>
#include <string>

namespace engine {

/// A call made when the object's state does not allow it (a missing service, a second start).
class InvalidOperationError : public std::logic_error {
public:
    explicit InvalidOperationError(const std::string& message) : std::logic_error(message) {}
};

/// An argument outside what the callee accepts; carries the parameter's name when one is given.
class ArgumentError : public std::invalid_argument {
public:
    explicit ArgumentError(const std::string& message, std::string paramName = {})
        : std::invalid_argument(paramName.empty() ? message : message + " (Parameter '" + paramName + "')"),
          paramName_(std::move(paramName)) {}
    const std::string& ParamName() const { return paramName_; }

private:
    std::string paramName_;
};

/// A required argument that was null or empty.
class ArgumentNullError : public ArgumentError {
public:
    explicit ArgumentNullError(const std::string& paramName, const std::string& message = "Value cannot be null.")
        : ArgumentError(message, paramName) {}
};

/// An argument whose value lies outside the range the callee handles (an enum value it has no case for).
class ArgumentOutOfRangeError : public ArgumentError {
public:
    explicit ArgumentOutOfRangeError(
        const std::string& paramName,
        const std::string& message = "Specified argument was out of the range of valid values.")
        : ArgumentError(message, paramName) {}
};

/// A lookup by key that found nothing.
class KeyNotFoundError : public std::out_of_range {
public:
    explicit KeyNotFoundError(const std::string& message) : std::out_of_range(message) {}
};

/// A wait that was given up (a cancelled task, a shut-down application).
class OperationCanceledError : public std::runtime_error {
public:
    explicit OperationCanceledError(const std::string& message = "The operation was canceled.")
        : std::runtime_error(message) {}
};

/// Text that does not have the expected form (a composite format string, a date).
class FormatError : public std::runtime_error {
public:
    explicit FormatError(const std::string& message) : std::runtime_error(message) {}
};

/// Short readable name of an exception's dynamic type ("InvalidOperationError", "runtime_error").
std::string ExceptionTypeName(const std::exception& e);

}  // namespace engine
