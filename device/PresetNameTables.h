#pragma once

#include <optional>
#include <string>

namespace qm::device
{
/** The small numbers the unit's preset record stores in place of texts: a code per signal-path
    block type and an id per panel and knob image. Each table is one constant list of rows that
    answers both directions; nothing is ever added, so any thread may look up at any time.

    Number to text: the row's text, or none. Text to number: an exact, case-sensitive match of the
    whole text; where two rows share a text, the first row's number. */

/** Codes 0-26 of the block types the unit runs ("zunt.preamp" is 0). */
std::optional<std::string> blockTypeIdByCode (int code);
std::optional<int> blockCodeByTypeId (const std::string& typeId);
/** The same lookup for the editor's side of the unit, which knows it under this name. */
inline std::optional<int> deviceBlockCodes (const std::string& typeId) { return blockCodeByTypeId (typeId); }

/** Case material, cover and panel images, ids 0-31 ("none" is 0). */
std::optional<std::string> panelImageNameById (int id);
std::optional<int> panelImageIdByName (const std::string& name);

/** Knob images, ids 0-10 ("Acoustic360" is 0). */
std::optional<std::string> knobImageNameById (int id);
std::optional<int> knobImageIdByName (const std::string& name);

/** Block codes of the four preamp types (0-3) and the four power-amp types (8-11). */
inline bool isPreampCode (int code) { return code >= 0 && code <= 3; }
inline bool isPowerAmpCode (int code) { return code >= 8 && code <= 11; }
} // namespace qm::device
