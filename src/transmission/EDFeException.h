#pragma once
// The exception of the signing, certificate and HTTPS layer. Its text is the operator-facing
// message; callers decide whether to show it.
#include <stdexcept>
#include <string>

namespace tarvex {

class EDFeException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

} // namespace tarvex
