#pragma once

#include <stdexcept>
#include <string>

// Raised by the number conversions when a text is not a number. It ends the
// command that asked for the conversion; the guard around every command shows
// the message in the standard exception box.
class EConvertError : public std::runtime_error {
public:
    explicit EConvertError(const std::string& message) : std::runtime_error(message) {}
};
