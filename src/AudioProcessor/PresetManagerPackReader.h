#pragma once

#include <json/json.h>

#include <string>
#include <vector>

/** Reading amp-pack files. A pack is text (UTF-8 with or without a byte-order mark, or UTF-16 of
    either byte order with one; lines end with CR LF, LF or CR) of groups of three lines: the start
    marker, the base64 of one JSON object (the amp record: "ampId", "ampData", "ampPanel",
    "ampMeta", optional "ampIcon" and "ampBg" as base64 PNG), and the end marker. Marker lines are
    compared exactly.

    Any thread: no state. */
namespace AmpPack
{
inline constexpr const char* kStartMarker = "----QMPACKQMPACKSTART----";
inline constexpr const char* kEndMarker = "----QMPACKQMPACKEND----";

/** The file's text as UTF-8: a UTF-8 mark is dropped, UTF-16 (by its mark) is converted, an
    unpaired surrogate becoming U+FFFD; text without a mark is taken as UTF-8. */
std::string decodeText (const std::string& bytes);

/** The lines of a text, split at CR LF, LF and CR. No text gives no line; a final line end gives a
    last, empty line. */
std::vector<std::string> splitLines (const std::string& text);

/** The lines of the file at path; false when it cannot be read. */
bool readLines (const std::string& path, std::vector<std::string>& lines);

/** The record a base64 line carries (characters outside the alphabet are skipped); false unless it
    decodes to the text of a JSON object. */
bool decodeRecord (const std::string& line, Json::Value& record);

/** A line as a message shows it: long lines (a record carries images) are cut. */
std::string shownLine (const std::string& line);
} // namespace AmpPack
