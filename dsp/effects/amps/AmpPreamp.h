#pragma once

#include "AmpVoicing.h"

#include "framework/AudioNonLinearCurve.h"
#include "framework/FiltOnePole.h"

#include <array>
#include <cstdint>

namespace DSPLib
{
/** The preamp of a voiced amp: up to four cascaded stages at the curve rate (see VoicedAmp), and
    the clipping diodes some amps put after them.

    Stage 0 takes the signal with its gain already applied; each later stage first passes a
    coupling high-pass and a Miller low-pass, then is driven by the voicing's stage gain. Every
    curve is normalised to a small-signal gain of 1 at its operating point, so the gains alone say
    how hard each stage is driven. Triode stages invert, as a plate does, and clip harder on one
    side (the curve's asymmetry at the operating point); solid-state stages are a symmetric cubic
    soft clipper. Every curve runs in its anti-derivative kind, which damps what its knee makes
    far above the curve rate's Nyquist before it is sampled.

    Threads: configure while no block runs; everything else on the audio thread. Nothing here
    allocates. */
class AmpPreamp
{
public:
    /** Curves and filters for the voicing at the curve rate. */
    void configure (const AmpVoicing::Preamp& voicing, float curveRate);
    /** Extra dB into the first stage, 0.7 of it taken off again after it, so that the knob adds
        clipping more than level. */
    void setDistortion (float extraDb);

    int32_t getStages() const { return stages; }
    /** Stage index (0 to getStages() − 1) on m curve-rate samples, in place. */
    void processStage (int32_t index, float* x, uint32_t m);
    /** The diodes, when the voicing has them; in place. */
    void processDiodes (float* x, uint32_t m);

    /** Clears the filter histories and the curves' previous inputs. */
    void reset();

    /** The small-signal slope of a polynomial curve at c: a1 + 2a2·c + 3a3·c² + 4a4·c³. */
    static float polynomialSlope (const AudioNonLinearCurve& curve, float c);

private:
    struct Stage
    {
        AudioNonLinearCurve curve;
        FiltOnePole coupling;
        FiltOnePole miller;
        float previousInput = 0.0f; ///< of the anti-derivative curve
    };

    void loadCurve (AudioNonLinearCurve& curve, float inputGain);

    std::array<Stage, AmpVoicing::kMaxStages> stageList;
    AudioNonLinearCurve diodeCurve;
    float diodePreviousInput = 0.0f;
    PreampDevice device = PreampDevice::tube12AX7;
    float operatingPoint = 0.1f;
    /** The first stage's output gain with no distortion: its normalisation. */
    float firstOutputGain = 1.0f;
    int32_t stages = 1;
    bool diodes = false;
};
} // namespace DSPLib
