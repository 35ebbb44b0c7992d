/*
 * Decodes the pro choruses' knob values into tap counts, LFO shapes, rates and depths, without
 * keeping state.
 */
#include "ProChorusLaws.h"

#include "ChorusEngine.h"
#include "TempoSyncedRate.h"
#include "framework/KnobTaper.h"

namespace DSPLib
{
int32_t ProChorusLaws::tapCount (float value)
{
    // The limits lie halfway between the 0.001 steps, so float rounding cannot change the choice:
    // 0.002 falls between 0.0015 and 0.0025 and gives 3 taps.
    return value < 0.0005f ? 1 : value < 0.0015f ? 2 : value < 0.0025f ? 3 : 4;
}

LfoShape ProChorusLaws::shape (float value)
{
    if (value < 0.0005f)
        return LfoShape::cosine;
    if (value < 0.0015f)
        return LfoShape::triangle;
    if (value < 0.0025f)
        return LfoShape::square;
    if (value < 0.0035f)
        return LfoShape::slowRiseRamp;
    return LfoShape::fastRiseRamp;
}

float ProChorusLaws::rate (float value, float sync, float bpm)
{
    // The same knob feeds either law; bpm matters only when synced.
    if (sync >= 0.5f)
        return tempoSyncedRate (value, bpm);
    return float (9.92 * double (KnobTaper::defaultLaw (value)) + 0.08);
}

float ProChorusLaws::depthSamples (float value, float sampleRate)
{
    return sampleRate * ChorusEngine::kDepthScale * value;
}
} // namespace DSPLib
