#pragma once

#include "NativeCommandHandler.h"

#include <string>

class AmpModel;
class BlockModel;
class SigPathModel;

/** What the page's current-amp, block and level commands work on, reached afresh at every call
    through the call's processor (loading an amp refills these models in place, and the processor
    outlives every call).

    The calling thread: no state. */
namespace CommandTargets
{
AmpModel& currentAmp (const NativeContext& context);
SigPathModel& currentSigPath (const NativeContext& context);
/** The first block of the current path whose "id" is exactly the argument's "id"; null when none
    matches or when "id" is no text (a page may send anything). */
BlockModel* namedBlock (const NativeContext& context);
/** The argument's member as text; the empty text when it holds anything else. */
std::string textMember (const Json::Value& argument, const char* name);
/** The argument's member as an integer, a real cut toward zero; 0 when it is no number, -1 when
    it lies outside int's range (no index a command could accept). */
int intMember (const Json::Value& argument, const char* name);
} // namespace CommandTargets
