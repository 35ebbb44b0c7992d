/*
 * Turns the bytes of a pack file into UTF-8 lines, and one such line into a JSON record. readLines
 * reads the file, decodes it and then splits it; decoding has to come first because in UTF-16 each
 * line end has a zero byte beside it. The caller passes a record line on to decodeRecord. Both
 * fill their output argument on success alone.
 */
#include "PresetManagerPackReader.h"

#include "ZuntAmpHelper.h"

#include <cstdint>

namespace
{
// The lead byte takes the top bits and each following byte six more: U+20AC gives e2 82 ac.
// Surrogates are not tested here; utf16ToUtf8 replaces them beforehand.
void appendUtf8 (std::string& out, uint32_t codePoint)
{
    if (codePoint < 0x80)
        out += char (codePoint);
    else if (codePoint < 0x800)
    {
        out += char (0xc0 | (codePoint >> 6));
        out += char (0x80 | (codePoint & 0x3f));
    }
    else if (codePoint < 0x10000)
    {
        out += char (0xe0 | (codePoint >> 12));
        out += char (0x80 | ((codePoint >> 6) & 0x3f));
        out += char (0x80 | (codePoint & 0x3f));
    }
    else
    {
        out += char (0xf0 | (codePoint >> 18));
        out += char (0x80 | ((codePoint >> 12) & 0x3f));
        out += char (0x80 | ((codePoint >> 6) & 0x3f));
        out += char (0x80 | (codePoint & 0x3f));
    }
}

// start must not exceed the size, or the unsigned subtraction in reserve wraps; decodeText passes
// 2 after matching a two-byte mark.
std::string utf16ToUtf8 (const std::string& bytes, size_t start, bool bigEndian)
{
    constexpr uint32_t kReplacement = 0xfffd;
    std::string out;
    out.reserve ((bytes.size() - start) / 2);
    const auto unitAt = [&] (size_t at)
    {
        // Through unsigned char, since a signed char of 0x80 or more would fill the upper bits
        // with ones.
        const auto first = uint32_t (static_cast<unsigned char> (bytes[at]));
        const auto second = uint32_t (static_cast<unsigned char> (bytes[at + 1]));
        return bigEndian ? (first << 8 | second) : (second << 8 | first);
    };
    // Stops before a lone last byte, which is dropped.
    for (size_t at = start; at + 1 < bytes.size(); at += 2)
    {
        const uint32_t unit = unitAt (at);
        if (unit >= 0xd800 && unit < 0xdc00 && at + 3 < bytes.size())
        {
            const uint32_t low = unitAt (at + 2);
            if (low >= 0xdc00 && low < 0xe000)
            {
                // For d83d de00: 0x10000 + (0x3d << 10) + 0x200 = 0x1f600.
                appendUtf8 (out, 0x10000 + ((unit - 0xd800) << 10) + (low - 0xdc00));
                // Steps over the low surrogate; the loop adds the step for the high one.
                at += 2;
                continue;
            }
        }
        // An unpaired high surrogate is replaced alone, and the unit after it is read in its own
        // right on the next pass.
        appendUtf8 (out, unit >= 0xd800 && unit < 0xe000 ? kReplacement : unit);
    }
    return out;
}

bool startsWith (const std::string& bytes, std::initializer_list<unsigned char> mark)
{
    if (bytes.size() < mark.size())
        return false;
    size_t at = 0;
    for (const unsigned char c : mark)
        if (static_cast<unsigned char> (bytes[at++]) != c)
            return false;
    return true;
}
} // namespace

namespace AmpPack
{
std::string decodeText (const std::string& bytes)
{
    if (startsWith (bytes, { 0xef, 0xbb, 0xbf }))
        return bytes.substr (3);
    if (startsWith (bytes, { 0xff, 0xfe }))
        return utf16ToUtf8 (bytes, 2, false);
    if (startsWith (bytes, { 0xfe, 0xff }))
        return utf16ToUtf8 (bytes, 2, true);
    return bytes;
}

std::vector<std::string> splitLines (const std::string& text)
{
    std::vector<std::string> lines;
    if (text.empty())
        return lines;
    size_t start = 0;
    for (size_t at = 0; at < text.size(); ++at)
    {
        if (text[at] != '\r' && text[at] != '\n')
            continue;
        lines.push_back (text.substr (start, at - start));
        // CR LF counts as one end. Taken as two it would add an empty line and shift the groups of
        // three that the import counts.
        if (text[at] == '\r' && at + 1 < text.size() && text[at + 1] == '\n')
            ++at;
        start = at + 1;
    }
    lines.push_back (text.substr (start));
    return lines;
}

bool readLines (const std::string& path, std::vector<std::string>& lines)
{
    std::string bytes;
    if (! ZuntAmpHelper::readTextFile (path, bytes))
        return false;
    lines = splitLines (decodeText (bytes));
    return true;
}

bool decodeRecord (const std::string& line, Json::Value& record)
{
    const auto bytes = base64Decode (line);
    Json::Value parsed;
    if (! ZuntAmpHelper::parseJson (std::string (bytes.begin(), bytes.end()), parsed) || ! parsed.isObject())
        return false;
    record.swap (parsed);
    return true;
}

std::string shownLine (const std::string& line)
{
    constexpr size_t kShown = 256;
    return line.size() <= kShown ? line : line.substr (0, kShown) + "...";
}
} // namespace AmpPack
