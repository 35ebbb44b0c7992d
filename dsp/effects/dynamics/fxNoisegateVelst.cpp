/*
 * Gates a block along one of two paths, chosen at its start: the base's own three-band gating, or
 * a loop here that attenuates only what lies above 1 kHz and low-passes the sum. The loop shares
 * the base's detector and signal split.
 */
#include "fxNoisegateVelst.h"

#include <cmath>

namespace DSPLib
{
namespace
{
    constexpr float kDarkeningHz = 1000.0f;
} // namespace

fxNoisegateVelst::fxNoisegateVelst() : ThreeBandGate (kParameters, Key::auxiliary)
{
    darkening.setLowpassFreq (kDarkeningHz, getSampleRate());
    applyDefaults();
}

void fxNoisegateVelst::onSampleRateChanged()
{
    // The coefficient depends on the rate and the base does not know this filter, so it is set
    // here.
    darkening.setLowpassFreq (kDarkeningHz, getSampleRate());
    ThreeBandGate::onSampleRateChanged();
}

void fxNoisegateVelst::reset()
{
    ThreeBandGate::reset();
    darkening.reset();
}

void fxNoisegateVelst::applyParameter (int32_t index, float value)
{
    switch (index)
    {
        case kThreshold: setThreshold (pedalThreshold (value)); break;
        case kSpeed: setOpenSpeed (value); break;
        case kMode: reduce = value > 0.5f; break;
        default: break;
    }
}

void fxNoisegateVelst::gateBlock (const float* in, const float* key, float* out, int32_t numSamples)
{
    if (! reduce)
    {
        ThreeBandGate::gateBlock (in, key, out, numSamples);
        return;
    }
    for (int32_t i = 0; i < numSamples; ++i)
    {
        // The mid and low gains are computed all the same, so that they are where they belong
        // when the mode goes back to MUTE.
        const GateGains g = detect (key[i]);
        const float x = in[i];
        const GateSplitSample s = signalSplit.split (x);
        // x − below1000 is the band above 1 kHz: a gain of 1 gives x back before the low-pass, a
        // gain of 0 leaves below1000 alone.
        out[i] = darkening.lowpassSample ((x - s.below1000) * g.high + s.below1000);
    }
}

// The low-pass feeds its last output back, so a NaN in y1 would spoil every later sample.
bool fxNoisegateVelst::ownStateIsFinite() const { return std::isfinite (darkening.getY1()); }
} // namespace DSPLib
