#pragma once
// The exception of the eSocial component (event model, XML generator and reader, transmission).
// Its message is the Portuguese text shown to the operator.
#include <stdexcept>
#include <string>

namespace tarvex {

class EeSocialException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

} // namespace tarvex
