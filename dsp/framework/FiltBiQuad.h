#pragma once

#include <cmath>

#include "LibCommon.h"

#include <cstddef>
#include <cstdint>

namespace DSPLib
{
/** The five coefficients of a normalised second-order section (a0 = 1):
    H(z) = (b0 + b1·z⁻¹ + b2·z⁻²) / (1 + a1·z⁻¹ + a2·z⁻²). A default set passes its input. */
struct BiQuadCoefficients
{
    float b0 = 1.0f;
    float b1 = 0.0f;
    float b2 = 0.0f;
    float a1 = 0.0f;
    float a2 = 0.0f;
};

/** Second-order section in transposed direct form II with double-precision state.

    Designs follow the Audio EQ Cookbook (R. Bristow-Johnson) in single precision: gains in dB,
    frequencies in Hz, A = 10^(gain/40), w0 = 2π·f/fs, alpha = sin(w0)/(2Q), all coefficients
    divided by a0. Every design takes the sample rate it designs for (the owner's own rate), writes
    the active set and the target copy, and leaves the state alone, so a filter can be redesigned
    while it runs.

    Processing may run in place; the state carries across blocks and only reset and setIdentity
    clear it. */
class FiltBiQuad : public LibCommon
{
public:
    /** Cookbook peakingEQ. */
    void setPeak (float gainDb, float f, float q, float sampleRate);
    /** Cookbook LPF and HPF with the numerator scaled by A = 10^(gain/40), so the pass band sits
        at gain/2 dB (owners pass 0 dB: unity pass band). */
    void setLowpass (float gainDb, float f, float q, float sampleRate);
    void setHighpass (float gainDb, float f, float q, float sampleRate);
    /** Cookbook band-pass with a constant 0 dB peak, numerator scaled by A (peak at gain/2 dB). */
    void setBandpass (float gainDb, float f, float q, float sampleRate);
    /** Cookbook shelves with shelf slope S = slope / 4 (slope 4 is the steepest monotonic shelf, S = 1). */
    void setLowShelf (float gainDb, float f, float slope, float sampleRate);
    void setHighShelf (float gainDb, float f, float slope, float sampleRate);
    /** First-order shelf with linear gain lowGain at 0 Hz and highGain at Nyquist: a prototype whose
        geometric-mean gain sits at fs/4, moved by a first-order all-pass substitution. The mean gain
        sqrt(lowGain·highGain) lands at f/2 Hz (the substitution is built from the angle π·f/(2·fs)). */
    void setFirstOrderShelf (double lowGain, double highGain, double f, float sampleRate);

    /** Keeps w0, alpha and cos(w0) of a peak for smoothPeakGain, without designing. */
    void preparePeak (float f, float q, float sampleRate);
    /** Once per block: the current peak gain moves 1 % of the way to targetDb (starting at 0 dB),
        then the peakingEQ is designed from the prepared angle at that gain. */
    void smoothPeakGain (float targetDb);

    /** Stores b0, b1, b2, a1, a2 (a0 = 1) in the active set and the target copy. */
    void setCoefficients (float b0, float b1, float b2, float a1, float a2);
    /** Pass-through active coefficients and a cleared state; the target copy stays. */
    void setIdentity();
    void copyToTarget() { target = active; }
    /** Clears the state; the coefficients stay. */
    void reset();
    /** Whether the state holds no infinity or NaN (a filter that blew up). */
    bool isFinite() const { return std::isfinite (s1) && std::isfinite (s2); }

    /** Feedback products from the output rounded to float; the state itself is double. */
    void process (const float* in, float* out, uint32_t n);
    /** The output stays double inside the recursion; only what is written out is rounded. */
    void processHighPrecision (const float* in, float* out, uint32_t n);
    /** One sample of process. */
    float tick (float x);

    /** Audio thread: sections[0 .. count − 1] one after another from in to out (in == out allowed),
        exactly as their process calls in turn would compute. Each sample goes through the sections
        in one pass, so that independent sections overlap instead of waiting on each other's
        recursion. */
    static void processSeries (FiltBiQuad* const* sections, size_t count, const float* in, float* out, uint32_t n);
    /** The same for processHighPrecision. */
    static void processSeriesHighPrecision (FiltBiQuad* const* sections, size_t count, const float* in, float* out, uint32_t n);

    const BiQuadCoefficients& getCoefficients() const { return active; }
    const BiQuadCoefficients& getTargetCoefficients() const { return target; }
    float getPeakGain() const { return peakGainDb; }

private:
    template <size_t kSections, bool highPrecision>
    static void runSeries (FiltBiQuad* const* sections, const float* in, float* out, uint32_t n);
    template <bool highPrecision>
    static void dispatchSeries (FiltBiQuad* const* sections, size_t count, const float* in, float* out, uint32_t n);

    void store (const BiQuadCoefficients& c);
    /** The peakingEQ from an angle's alpha and cosine at gain A. */
    void designPeak (float a, float alpha, float cosW0);

    BiQuadCoefficients active;
    double s1 = 0.0;
    double s2 = 0.0;
    float peakAlpha = 0.0f;
    float peakCosW0 = 0.0f;
    float peakGainDb = 0.0f;
    BiQuadCoefficients target;
};
} // namespace DSPLib
