#pragma once

#include <json/value.h>

#include <optional>
#include <string>

namespace qm::device
{
/** Reads of amp JSON that come from files and the page: any member may be missing or of another
    kind, and none of these reads throws. */

/** The member, or null when value is not an object or lacks it. */
const Json::Value& memberOf (const Json::Value& value, const char* key);

/** Empty as the amp documents mean it: absent, null, or an empty array or object. */
bool isEmptyValue (const Json::Value& value);

/** The number, when value is an integer or a real (never a boolean or a text). */
std::optional<double> numberOf (const Json::Value& value);

/** The text, when value is a string. */
std::optional<std::string> textOf (const Json::Value& value);

/** True for true, a non-zero number or the text "true". */
bool convertsToTrue (const Json::Value& value);

/** Parses text as JSON (comments allowed); false on any error. */
bool parseAmpJson (const std::string& text, Json::Value& out);
} // namespace qm::device
