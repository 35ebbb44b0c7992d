#pragma once

#include "CustomEntries.h"
#include "UnitSettingSessions.h"

#include <cstdint>
#include <vector>

namespace qm::device
{
/** Whole request frames for callers that send without a session. Each takes the channel and the
    request's arguments, writes the frame into out (capacity bytes) and returns its length; 0 when
    out is absent, too small, or the arguments do not fit one payload. Any thread. */

/** 1/2 and 1/3: a whole CC or PC table. */
int buildUploadCustomCCMessage (uint8_t channel, const std::vector<CustomCCEntry>& entries, uint8_t* out, int capacity);
int buildUploadCustomPCMessage (uint8_t channel, const std::vector<CustomPCEntry>& entries, uint8_t* out, int capacity);
/** 1/4: one DSP parameter value. */
int buildDspParameterMessage (uint8_t channel, int32_t blockCode, int32_t parameterIndex, float value, uint8_t* out,
                              int capacity);
/** 1/5: block on/off states. */
int buildToggleMessage (uint8_t channel, const std::vector<ToggleEntry>& entries, uint8_t* out, int capacity);
/** 1/6: one block replaced by another. */
int buildExchangeMessage (uint8_t channel, int32_t oldBlockCode, int32_t newBlockCode, uint8_t* out, int capacity);
/** 1/21: one block on or off. */
int buildSingleBlockOnOffMessage (uint8_t channel, int32_t blockCode, uint8_t on, uint8_t* out, int capacity);
/** 1/25: empty payload. */
int buildUnitByteMessage (uint8_t channel, uint8_t* out, int capacity);
/** 1/34: i32 id, i32 length L, the L bytes and their byte sum. */
int buildDataBlockMessage (uint8_t channel, int32_t id, const uint8_t* bytes, int length, uint8_t* out, int capacity);
/** 2/1: the preset at (model, type). */
int buildDownloadPresetMessage (uint8_t channel, int model, int type, uint8_t* out, int capacity);
/** 2/2 and 2/3: the entries of the given keys, or (the two without keys) the whole table. */
int buildDownloadCCMessage (uint8_t channel, const std::vector<CustomCCEntry>& keys, uint8_t* out, int capacity);
int buildDownloadPCMessage (uint8_t channel, const std::vector<CustomPCEntry>& keys, uint8_t* out, int capacity);
int buildDownloadWholeCCMessage (uint8_t channel, uint8_t* out, int capacity);
int buildDownloadWholePCMessage (uint8_t channel, uint8_t* out, int capacity);
/** 6/2 and 6/3: the table-write variants. */
int buildTableWriteCCMessage (uint8_t channel, const std::vector<CustomCCEntry>& entries, uint8_t* out, int capacity);
int buildTableWritePCMessage (uint8_t channel, const std::vector<CustomPCEntry>& entries, uint8_t* out, int capacity);
/** 9/0 and 19/0. */
int buildFactoryResetMessage (uint8_t channel, uint8_t* out, int capacity);
int buildHwPresetPositionMessage (uint8_t channel, uint8_t* out, int capacity);
} // namespace qm::device
