#pragma once

#include <stdexcept>

/** A signal path's JSON that cannot be read ("no blocks in json", "invalid block in json"). The
    signal-path model catches exactly this type and restores its previous blocks; conversion errors
    of the JSON library are of another type and reach the caller. */
class SigPathJsonError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};
