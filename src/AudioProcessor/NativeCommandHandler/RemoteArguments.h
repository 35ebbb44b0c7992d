#pragma once

#include <json/json.h>

#include <cstdint>
#include <string>

/** The one reader of the "Remote" commands' arguments: a missing member, a mistyped one or an
    argument that is no object reads as 0, "" or false, never as a throw. Any thread: no state. */
namespace RemoteArguments
{
int32_t intOf (const Json::Value& argument, const char* key);
std::string textOf (const Json::Value& argument, const char* key);
bool boolOf (const Json::Value& argument, const char* key);
/** The argument itself as a text ("" when it is none). */
std::string textOf (const Json::Value& argument);
} // namespace RemoteArguments
