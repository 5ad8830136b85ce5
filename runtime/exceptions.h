#pragma once

// The exceptions of the run-time. Every error a handler can raise derives from Exception, whose
// message is what the error box shows; the message is kept as bytes (UTF-8), because the box's
// full-stop rule looks at its last byte.

#include <exception>
#include <string>

namespace runtime {

class Exception : public std::exception {
public:
    explicit Exception(std::string message) : message_(std::move(message)) {}

    const std::string &message() const noexcept { return message_; }

    const char *what() const noexcept override { return message_.c_str(); }

private:
    std::string message_;
};

// Raised by an integer division or remainder whose divisor is zero.
class EDivByZero : public Exception {
public:
    EDivByZero() : Exception("Division by zero") {}
};

} // namespace runtime
