#pragma once

#include <json/json.h>

#include <string>

/** The one styled form in which the system writes JSON texts that other builds of the product, the
    page and the hosts' saved projects read back byte for byte: objects and arrays over several
    lines indented by three spaces per level, members as "key" : value in sorted key order, short
    arrays of plain values on one line, and a final newline.

    JsonCpp 1.9's toStyledString indents with tabs instead. The text is that of JsonCpp's older
    StyledWriter (strings with \u escapes beyond ASCII, reals with 17 significant digits), which
    JsonCpp marks deprecated: it is reached here only, so the rest of the system has one writer.

    Any thread: no state. */
namespace StyledJson
{
/** The value's styled text. */
std::string write (const Json::Value& value);
} // namespace StyledJson
