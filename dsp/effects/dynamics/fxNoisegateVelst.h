#pragma once

#include "ThreeBandGate.h"

namespace DSPLib
{
/** "NoisegateVelst": the three-band gate keyed from the block's auxiliary (dry) input, with
    second-order band splits, one speed knob and a mode switch. MUTE gates all three bands to
    silence; REDUC (mode above 0.5) gates only the band above 1 kHz, passes the rest and darkens
    the whole output with a 1 kHz one-pole low-pass. A block without auxiliary channels keys from
    the input. One instance per channel. */
class fxNoisegateVelst : public ThreeBandGate<BiQuadBandSplit>
{
public:
    enum Parameter : int32_t
    {
        kThreshold,
        kSpeed,
        kMode,
        kNumParameters
    };

    static std::wstring modeText (float x) { return x < 0.5f ? L"MUTE" : L"REDUC"; }

    static constexpr ParameterSpec kParameters[kNumParameters] {
        knob (0.5f), // kThreshold: the pedal gate's law (−61.8 dB at the default)
        knob (0.5f), // kSpeed: opening corners 80, 42 and 12 Hz at the default
        knob (0.4f, wordsText (modeText)), // kMode: REDUC above 0.5 (exactly 0.5 reads REDUC, runs MUTE)
    };

    fxNoisegateVelst();
    /** Not while processing: the splits, the output low-pass and the coefficients for the new rate. */
    void onSampleRateChanged() override;
    /** Audio thread (or not processing). */
    void reset() override;

    /** Audio thread (tests). */
    const FiltOnePole& getDarkening() const { return darkening; }

protected:
    void applyParameter (int32_t index, float value) override;
    void gateBlock (const float* in, const float* key, float* out, int32_t numSamples) override;
    bool ownStateIsFinite() const override;

private:
    FiltOnePole darkening;
    bool reduce = false;
};
} // namespace DSPLib
