#pragma once

#include "AmpVoicing.h"

#include "framework/AudioNonLinearCurve.h"
#include "framework/ControlGrid.h"
#include "framework/FiltOnePole.h"
#include "framework/PowerSupply.h"

#include <array>
#include <cstdint>

namespace DSPLib
{
/** The power stage of a voiced amp, in the oversampled stream: the input coupling, a triode phase
    inverter, the supply's sag, then the power tubes — a push-pull pair (the same curve driven in
    opposite polarity and subtracted, which cancels the even harmonics) or a single-ended one — or
    a solid-state output stage (a symmetric soft clipper).

    Each power-tube curve is held to the part of its row where it rises monotonically, so an
    overdriven stage flattens instead of folding back, and is normalised to a small-signal gain of
    1 at its bias; the drive into the stage alone decides how hard it works.

    Threads: configure while no block runs; everything else on the audio thread. Nothing here
    allocates. */
class AmpPowerSection
{
public:
    /** Oversampled samples one call takes at most. */
    static constexpr uint32_t kMaxSamples = 2 * uint32_t (ControlGrid::kStep);

    void configure (const AmpVoicing::Power& voicing, float raisedRate);
    /** 0 a stiff supply (no sag), up to 1; the voicing's threshold and times. */
    void setSagDepth (float depth);

    /** m ≤ kMaxSamples raised-rate samples in place, driven by drive (linear). */
    void process (float* x, uint32_t m, float drive);
    /** Clears the couplings and the supply's envelope. */
    void reset();

    /** The slope of a power-tube (rational) curve at c. */
    static float rationalSlope (const AudioNonLinearCurve& curve, float c);

private:
    void configureTube (const AmpVoicing::Power& voicing);
    void setupSupply();

    const AmpVoicing::Power* voicing = nullptr;
    float rate = 88200.0f;
    FiltOnePole inputCoupling;
    AudioNonLinearCurve phaseInverter;
    FiltOnePole inverterCoupling;
    PowerSupply supply;
    float sagDepth = 0.0f;
    AudioNonLinearCurve tube;
    AudioNonLinearCurve solidState;
    float tubeOutputGain = 1.0f;
    std::array<float, kMaxSamples> inverted {};
};
} // namespace DSPLib
