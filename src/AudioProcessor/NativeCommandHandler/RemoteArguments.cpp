/*
 * Reads typed values out of page JSON by checking the type before every conversion, so JsonCpp's
 * throwing accessors are not reached with a wrong type. The keyed readers go through memberOf(),
 * which gives a null value for anything it cannot look up.
 */
#include "RemoteArguments.h"

#include <cmath>
#include <limits>

namespace
{
// Indexing a value that is neither object nor null would fail inside JsonCpp, hence the check; a
// missing key of an object gives the same null value.
const Json::Value& memberOf (const Json::Value& argument, const char* key)
{
    return argument.isObject() ? argument[key] : Json::Value::nullSingleton();
}
} // namespace

int32_t RemoteArguments::intOf (const Json::Value& argument, const char* key)
{
    const Json::Value& member = memberOf (argument, key);
    if (member.isBool())
        return member.asBool() ? 1 : 0;
    if (member.isInt())
        return member.asInt();
    if (member.isDouble())
    {
        // Fractions are cut toward zero, so 2.9 reads as 2. The range is tested first because
        // casting a double outside int32_t is undefined; 3000000000 therefore reads as 0.
        const double value = member.asDouble();
        if (std::isfinite (value) && value >= double (std::numeric_limits<int32_t>::min())
            && value <= double (std::numeric_limits<int32_t>::max()))
            return int32_t (value);
    }
    return 0;
}

std::string RemoteArguments::textOf (const Json::Value& argument, const char* key)
{
    const Json::Value& member = memberOf (argument, key);
    return member.isString() ? member.asString() : std::string();
}

bool RemoteArguments::boolOf (const Json::Value& argument, const char* key)
{
    const Json::Value& member = memberOf (argument, key);
    if (member.isBool())
        return member.asBool();
    if (member.isNumeric())
        return member.asDouble() != 0.0;
    return false;
}

std::string RemoteArguments::textOf (const Json::Value& argument)
{
    return argument.isString() ? argument.asString() : std::string();
}
