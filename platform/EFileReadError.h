#pragma once

#include <stdexcept>
#include <string>

// Raised when the system fails a read in the middle of a file. What was read
// before it is not the file, so the command that read it ends; the guard
// around every command shows the message (the file and the system's reason)
// in the standard exception box.
class EFileReadError : public std::runtime_error {
public:
    explicit EFileReadError(const std::string& message) : std::runtime_error(message) {}
};
