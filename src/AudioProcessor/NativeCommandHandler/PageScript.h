#pragma once

#include <json/json.h>

#include <cstdint>
#include <string>

/** The one builder of the scripts the program sends to the page. Every text put into a script goes
    through quote(), so a name or a value holding quotes, backslashes or line breaks can neither end
    its string early nor inject script of its own.

    Any thread: no state. */
namespace PageScript
{
/** text as a single-quoted script string: JSON escapes, with "'" written as \u0027. */
std::string quote (const std::string& text);

/** "Native.onNativeNotify('<name>')". */
std::string notify (const std::string& name);

/** "Native.onNativeNotify('<name>',<detail as one-line JSON>)": the detail is written by the JSON
    writer, never joined from quoted texts. */
std::string notify (const std::string& name, const Json::Value& detail);

/** "Native.onRiffhavenPostMessage({'type':'<type>'})". */
std::string sharingServiceMessage (const std::string& type);

/** "Native.onNativeNotify('audioProcessor.mainPanelParamChanged',{id:<index>, value:<value>})",
    the value in fixed notation with six decimals. */
std::string mainPanelParamChanged (int index, float value);

/** "Native.keepPromise(<id>)". */
std::string keepPromise (int32_t id);

/** "Native.promiseAction(<id>,'<action>',<value as styled JSON>)". */
std::string promiseAction (int32_t id, const std::string& action, const Json::Value& value);
} // namespace PageScript
