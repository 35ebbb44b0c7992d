/*
 * Turns loosely typed JsonCpp values into plain C++ ones: a lookup that fails yields null, and a
 * conversion that does not fit yields an empty optional or false. Callers can therefore chain a
 * lookup into a conversion and test once at the end.
 */
#include "AmpJsonAccess.h"

#include <json/reader.h>

#include <memory>

namespace qm::device
{
const Json::Value& memberOf (const Json::Value& value, const char* key)
{
    // Static because the function returns a reference, which must outlive the call.
    static const Json::Value null;
    if (! value.isObject())
        return null;
    const Json::Value* member = value.find (key, key + std::char_traits<char>::length (key));
    return member != nullptr ? *member : null;
}

bool isEmptyValue (const Json::Value& value)
{
    // Zero, false and an empty text count as values, not as empty.
    return value.isNull() || ((value.isArray() || value.isObject()) && value.empty());
}

std::optional<double> numberOf (const Json::Value& value)
{
    // Integers and reals only: JsonCpp does not count booleans as either.
    if (value.isDouble())
        return value.asDouble();
    return std::nullopt;
}

std::optional<std::string> textOf (const Json::Value& value)
{
    if (value.isString())
        return value.asString();
    return std::nullopt;
}

bool convertsToTrue (const Json::Value& value)
{
    if (value.isBool())
        return value.asBool();
    if (const auto number = numberOf (value))
        return *number != 0.0;
    // An exact match: the texts "True" and "1" both give false.
    if (value.isString())
        return value.asString() == "true";
    return false;
}

bool parseAmpJson (const std::string& text, Json::Value& out)
{
    Json::CharReaderBuilder builder;
    builder["collectComments"] = true;
    std::unique_ptr<Json::CharReader> reader (builder.newCharReader());
    std::string errors;
    return reader->parse (text.data(), text.data() + text.size(), &out, &errors);
}
} // namespace qm::device
