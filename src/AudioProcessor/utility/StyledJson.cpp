#include "StyledJson.h"

namespace StyledJson
{
std::string write (const Json::Value& value)
{
    // The deprecated writer is the only one in JsonCpp 1.9 that gives this form; StreamWriterBuilder
    // cannot be set to "key" : value with sorted multi-line objects and one-line short arrays.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
    Json::StyledWriter writer;
    return writer.write (value);
#pragma GCC diagnostic pop
}
} // namespace StyledJson
