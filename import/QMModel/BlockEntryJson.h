#pragma once

#include <json/json.h>

class BlockModel;

// The parts of a block's amp-data entry that depend on its type: "params" and the type's own
// members. Plain blocks list their parameters; the tone-matching block adds its match curve, its
// command under id 100 and, in the standalone program, its routing and stored captures; the
// impulse-response loader adds its response and the wave file's facts; the cabinet combiner
// takes a FIR on reading. The keys every block has are the model's own business.

/** Any thread: adds "params" and the type's members to the entry of the block. Every float is
    written finite: NaN as 0, anything beyond the float range as the range's end. */
void writeBlockEntryParts (BlockModel& block, Json::Value& entry);

/** Any thread: reads "params" and the type's members of the entry (chosen by the entry's "id").
    JsonCpp's conversion errors reach the caller. */
void readBlockEntryParts (BlockModel& block, const Json::Value& entry);
