/*
 * Builds script calls as plain text, with quote() turning each text argument into a single-quoted
 * literal. Numbers are written directly, while JSON values come from a writer. Nothing is executed
 * here; the callers pass the finished string to a web view.
 */
#include "PageScript.h"

#include "StyledJson.h"

#include <cstdio>

namespace PageScript
{
std::string quote (const std::string& text)
{
    std::string quoted = "'";
    // Read as unsigned, so the bytes of UTF-8 characters (0x80 and up) do not count as negative
    // and fall into the control range below; they pass through unchanged.
    for (const unsigned char c : text)
    {
        switch (c)
        {
            case '\\': quoted += "\\\\"; break;
            case '"': quoted += "\\\""; break;
            case '\'': quoted += "\\u0027"; break;
            case '\n': quoted += "\\n"; break;
            case '\r': quoted += "\\r"; break;
            case '\t': quoted += "\\t"; break;
            case '\b': quoted += "\\b"; break;
            case '\f': quoted += "\\f"; break;
            default:
                if (c < 0x20)
                {
                    char escaped[8];
                    std::snprintf (escaped, sizeof (escaped), "\\u%04x", unsigned (c));
                    quoted += escaped;
                }
                else
                {
                    quoted += char (c);
                }
        }
    }
    // The script may end up in an HTML context of the page: keep "</script>" from closing it.
    std::string safe;
    // A second pass, so that the backslash added here is not doubled by the escapes above. Only
    // the '<' is rewritten; the '/' follows on the next turn, so "</b" becomes "<\/b", which the
    // script reads as "</b" again.
    for (std::size_t i = 0; i < quoted.size(); ++i)
    {
        if (quoted[i] == '<' && i + 1 < quoted.size() && quoted[i + 1] == '/')
            safe += "<\\";
        else
            safe += quoted[i];
    }
    return safe + "'";
}

std::string notify (const std::string& name) { return "Native.onNativeNotify(" + quote (name) + ")"; }

std::string notify (const std::string& name, const Json::Value& detail)
{
    Json::StreamWriterBuilder builder;
    builder["indentation"] = "";
    // The replacement below yields "<\/", a valid JSON escape for the same slash, so the page
    // receives the value unchanged. The search resumes three characters on, just past the inserted
    // text.
    std::string json = Json::writeString (builder, detail);
    // As in quote(): a "</" inside a text must not close a script element of the page.
    for (std::size_t at = json.find ("</"); at != std::string::npos; at = json.find ("</", at + 3))
        json.replace (at, 2, "<\\/");
    return "Native.onNativeNotify(" + quote (name) + "," + json + ")";
}

std::string sharingServiceMessage (const std::string& type)
{
    return "Native.onRiffhavenPostMessage({'type':" + quote (type) + "})";
}

std::string mainPanelParamChanged (int index, float value)
{
    // Large enough for any finite float: up to 39 digits before the point, plus sign, point, six
    // decimals and terminator.
    char number[64];
    std::snprintf (number, sizeof (number), "%.6f", double (value));
    return "Native.onNativeNotify(" + quote ("audioProcessor.mainPanelParamChanged") + ",{id:" + std::to_string (index)
           + ", value:" + number + "})";
}

std::string keepPromise (int32_t id) { return "Native.keepPromise(" + std::to_string (id) + ")"; }

std::string promiseAction (int32_t id, const std::string& action, const Json::Value& value)
{
    return "Native.promiseAction(" + std::to_string (id) + "," + quote (action) + "," + StyledJson::write (value) + ")";
}
} // namespace PageScript
