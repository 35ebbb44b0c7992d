#pragma once

#include <json/value.h>

namespace qm::device
{
/** The unit runs no tone matching, so before an amp is packed a finished match (stage 400) is
    folded into its cabinet: the match curve and the cabinet's (or the loaded impulse response's)
    response become one 512-value response in a "zunt.CabAMCombine" block that also carries the
    match's settings.

    items is the signal path's block list (a copy: the amp itself stays as it is), changed in place.
    Any precondition that fails, curves or responses longer than the combiner's 2048 values
    included, leaves items exactly as they were. Control thread (it runs the FIR combiner). */
void combineCabAndToneMatch (Json::Value& items);
} // namespace qm::device
