#pragma once

#include "effects/dynamics/PeakFollower.h"

#include <cstdint>

namespace DSPLib
{
/** The designs a swept filter takes, chosen per sample by a mode knob. */
enum class SweptDesign : int32_t
{
    lowpass,
    band,
    highpass,
    bandWithDry, ///< band, then half dry plus half filtered
    passThrough  ///< a mode value no design claims
};

/** A mode knob read in double precision: low-pass below 0.35, band below 0.45, high-pass below
    0.65, band with dry above 0.65; exactly 0.65 selects nothing and passes the signal. */
SweptDesign sweptDesignFor (float modeValue);

/** A second-order section redesigned at every sample: the cookbook low-pass, high-pass and a
    peaking band (A = 10^0.9, bandwidth term sin w / Q) scaled down by bandScale / A, so its centre
    sits at +36 dB + 20 log10 (bandScale / A) and its skirts at 20 log10 (bandScale / A). Transposed
    direct form II: each product formed in single precision, the sums and the state in double.
    Audio thread; no allocation. */
class SweptFilter
{
public:
    /** One sample at centre hz and quality q for rate. */
    float tick (float x, SweptDesign design, float hz, float q, float bandScale, float rate);
    /** Clears the state. */
    void reset()
    {
        s1 = 0.0;
        s2 = 0.0;
    }

private:
    double s1 = 0.0;
    double s2 = 0.0;
};

/** The engine of the envelope filters: a peak follower on a detector signal maps the envelope
    linearly onto a centre frequency between two limits (rising or falling with the level, held to
    the limits), which sweeps a SweptFilter. Audio thread. */
class EnvelopeSweep
{
public:
    /** Attack and release of the detector, in seconds. */
    static constexpr float kAttackSeconds = 0.0159f;
    static constexpr float kReleaseSeconds = 0.1224f;

    /** Not while processing. */
    void setSampleRate (float rate);
    void setLimits (float lowHz, float highHz)
    {
        lowLimit = lowHz;
        highLimit = highHz;
    }
    void setRising (bool rises) { rising = rises; }
    void setQuality (float q) { quality = q; }
    void setDetectorGain (float gain) { detectorGain = gain; }
    void setMode (float modeValue) { design = sweptDesignFor (modeValue); }
    void setBandScale (float scale) { bandScale = scale; }

    /** One sample of x, with xDetector the sample the follower hears. */
    float tick (float x, float xDetector);
    /** The centre frequency the current envelope gives. */
    float centreHz() const;
    void reset()
    {
        follower.reset();
        filter.reset();
    }

    float getLowLimit() const { return lowLimit; }
    float getHighLimit() const { return highLimit; }
    float getQuality() const { return quality; }
    float getDetectorGain() const { return detectorGain; }
    SweptDesign getDesign() const { return design; }

private:
    PeakFollower follower;
    SweptFilter filter;
    float sampleRate = 44100.0f;
    float lowLimit = 400.0f;
    float highLimit = 2200.0f;
    bool rising = true;
    float quality = 4.35f;
    float detectorGain = 1.0f;
    float bandScale = 1.0f;
    SweptDesign design = SweptDesign::bandWithDry;
};
} // namespace DSPLib
