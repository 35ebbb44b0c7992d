#pragma once

#include "HwPresetBuffer.h"

#include <json/value.h>

#include <string>

namespace qm::device
{
/** Conversions between an amp's three JSON documents (data, meta and template, as the amp folder
    stores them) and the unit's preset record. The record keeps the blocks the unit knows, their
    on/off states and values in order, the display name and four panel image ids; everything else
    comes back as fixed values and a standard six-knob panel. Pure functions over caller-owned
    values: any thread. */

/** The record of one amp: length 0 first, then meta, template and data in this order, stopping at
    the first that fails (the length stays 0 unless the data was packed). False when the meta does
    not parse, the data is empty or does not parse, or the blocks do not fit the record. */
bool packPresetRecord (HwPresetBuffer& record, const std::string& dataText, const std::string& metaText,
                       const std::string& templateText);

/** The meta section at offset 0: the display name (its first 32 bytes), or "NO NAME " without one;
    an empty text writes no meta. False when the text does not parse. */
bool packPresetMeta (HwPresetBuffer& record, const std::string& metaText);

/** The template section after the meta: the case material, cover, panel and knob image ids. An
    empty or unreadable template, or one without a case material, writes none (and flags the meta
    of an amp without a panel). Never fails. */
bool packPresetTemplate (HwPresetBuffer& record, const std::string& templateText);

/** The data section after the template, and the record's length: every block whose type has a
    code, after a finished tone match has been folded into the cabinet (when the amp has no panel
    style). A block the record cannot carry (more than 255 parameters, an array that is not the
    last parameter) is left out and logged. False when the text is empty or does not parse or the
    blocks do not fit. */
bool packPresetData (HwPresetBuffer& record, const std::string& dataText);

/** The data document of a record ({"sigPath": {"blocks": {"items": [...]}}}); null for an empty
    record. Only blocks read whole are given. */
Json::Value unpackPresetData (const HwPresetBuffer& record);

/** The meta document (fixed id, version, category and description); null for an empty record. */
Json::Value unpackPresetMeta (const HwPresetBuffer& record);

/** The template document with the record's images and the six standard knobs; null for an empty
    record. */
Json::Value unpackPresetTemplate (const HwPresetBuffer& record);

/** Code of the first preamp block (0-3), 0 when there is none. */
int findPreampCode (const HwPresetBuffer& record);
/** Code of the first power-amp block (8-11), 8 when there is none. */
int findPowerAmpCode (const HwPresetBuffer& record);
} // namespace qm::device
