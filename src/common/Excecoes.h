#pragma once
// Exceptions of the common layer.
#include <stdexcept>
#include <string>

namespace tarvex {

// A text could not be converted to a number or a date (the run-time conversion error).
class EConvertError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

} // namespace tarvex
