// Root of every error the program raises: an 8-bit message, as the error report shows it.
#pragma once
#include <exception>
#include <string>

class Exception : public std::exception {
public:
    explicit Exception(std::string message) : Message(std::move(message)) {}
    const char* what() const noexcept override { return Message.c_str(); }
    std::string Message;
};

// Raised by file operations (open, read, create) with the platform's message.
class EInOutError : public Exception {
public:
    using Exception::Exception;
};
