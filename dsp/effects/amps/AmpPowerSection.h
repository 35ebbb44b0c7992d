#pragma once

#include "AmpVoicing.h"

#include "framework/AudioNonLinearCurve.h"
#include "framework/AudioUpDn.h"
#include "framework/ControlGrid.h"
#include "framework/FiltOnePole.h"
#include "framework/PowerSupply.h"

#include <array>
#include <cstdint>

namespace DSPLib
{
/** The power stage of a voiced amp, at the curve rate (see VoicedAmp): the input coupling, a
    triode phase inverter, the supply's sag, then the power tubes — a push-pull pair (the same curve driven in
    opposite polarity and subtracted, which cancels the even harmonics) or a single-ended one — or
    a solid-state output stage (a symmetric soft clipper).

    Each power-tube curve is held to the part of its row where it rises monotonically, so an
    overdriven stage flattens instead of folding back, and is normalised to a small-signal gain of
    1 at its bias; the drive into the stage alone decides how hard it works. The phase inverter and
    the solid-state stage run in their anti-derivative kinds (the power-tube kind has none).

    Threads: configure while no block runs; everything else on the audio thread. Nothing here
    allocates. */
class AmpPowerSection
{
public:
    /** Curve-rate samples one call takes at most: a control step raised by 2 and by the deepest
        cascade. */
    static constexpr uint32_t kMaxSamples = 2 * uint32_t (ControlGrid::kStep) << uint32_t (AudioUpDnCascade::kMaxLevels);

    void configure (const AmpVoicing::Power& voicing, float curveRate);
    /** 0 a stiff supply (no sag), up to 1; the voicing's threshold and times. */
    void setSagDepth (float depth);

    /** m ≤ kMaxSamples curve-rate samples in place, driven by drive (linear). */
    void process (float* x, uint32_t m, float drive);
    /** Clears the couplings, the supply's envelope and the curves' previous inputs. */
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
    float inverterPreviousInput = 0.0f;
    FiltOnePole inverterCoupling;
    PowerSupply supply;
    float sagDepth = 0.0f;
    AudioNonLinearCurve tube;
    AudioNonLinearCurve solidState;
    float solidStatePreviousInput = 0.0f;
    float tubeOutputGain = 1.0f;
    std::array<float, kMaxSamples> inverted {};
};
} // namespace DSPLib
