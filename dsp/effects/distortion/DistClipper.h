#pragma once

#include "framework/AudioNonLinearCurve.h"
#include "framework/FiltAliasing.h"
#include "framework/FiltBiQuad.h"
#include "framework/FiltOnePole.h"

#include <array>
#include <cstdint>

namespace DSPLib
{
/** Gain staging of one curve type: the drive in front of the curve and the gain after it, in dB. */
struct ClipperGains
{
    float preDb;
    float postDb;
};

/** Per curve type 0..4, as a stage voices its clipper. */
using ClipperVoicing = std::array<ClipperGains, 5>;

/** The clipper of the distortion designer's clipping stages: DC blocker, twice the rate (sample
    repeat, anti-image FIR), one of five curves, anti-alias FIR, back to the rate, DC blocker, and
    the post filter of the curve type. Curves:
    - 0: the 12AX7 polynomial at a gliding operating point, re-centred so that 0 maps to 0;
    - 1, 3: the odd rational of the drive pedals, S(min(|w|, 1)), at a small offset;
    - 2: an asymmetric rational on a narrow window;
    - 4: another asymmetric rational whose output window follows the block's level.
    Every curve but 0's runs as its mean over the straight line between consecutive oversampled
    inputs: the continuous-time average that first-order anti-derivative anti-aliasing computes,
    without needing the antiderivative in closed form. The stretch past the curve's input window is
    flat and taken exactly; the rest by four-point Gauss–Legendre. Curve 0 runs the kit
    polynomial's anti-derivative form.

    The drive (coefficient 0.5 per step, from 0) and the offset (0.1 per step, from 0.1) glide
    towards their targets once per control step (ControlGrid, 64 samples counted across blocks), and
    curve 4's window, set at each step, follows the mean level |drive·x| (a one-pole average over
    kLevelSeconds: a mean per step would ripple with the signal's period and modulate the window),
    so the result does not depend on where the host splits blocks. Calls take at most kChunk samples; the oversampled
    scratch is a member.

    Threads: prepare and setVoicing not while processing; the rest on the audio thread, without
    allocation. */
class DistClipper
{
public:
    static constexpr uint32_t kChunk = 256;
    static constexpr int32_t kNumTypes = 5;
    static constexpr double kLevelSeconds = 0.02;

    /** voicing must outlive the object (static data). */
    explicit DistClipper (const ClipperVoicing& voicing);

    /** Not while processing: FIRs, DC blockers and post filters for the rate. */
    void prepare (float sampleRate);

    /** The curve type of a stored value: exactly 0.004, 0.003, 0.002, 0.001 give 0 to 3, any other
        value 4. */
    static int32_t typeOf (float value);

    /** Audio thread: loads a type's curve and gains (the offset target is the owner's). */
    void setType (int32_t type);
    int32_t getType() const { return type; }
    /** Audio thread: the level added to the type's drive, in dB. */
    void setLevelDb (float dB);
    /** Audio thread: where the offset glides to. */
    void setOffsetTarget (float offset) { offsetTarget = offset; }

    /** Audio thread: one control step: glides of drive and offset, curve 4's window from the level
        of the step just finished. */
    void step();
    /** Audio thread: n ≤ kChunk samples in place, up to the second DC blocker. */
    void clip (float* y, uint32_t n);
    /** Audio thread: the type's post filter, n samples in place. */
    void postFilter (float* y, uint32_t n);

    /** Audio thread: clears every filter state and the curve's previous input; the glides stay. */
    void reset();

private:
    void updateGains();
    /** The type's curve before its offset is taken away, at w (already drive·x + offset). */
    float shape (float w) const;
    /** The mean of the curve over the straight line between two inputs. */
    float segmentMean (float from, float to) const;
    /** The curves over the oversampled scratch, in place. */
    void runCurve (float* x, uint32_t n);

    const ClipperVoicing& voicing;
    int32_t type = 4;
    float levelDb = 0.0f;
    float driveTarget = 0.0f;
    float drive = 0.0f;
    float postGain = 1.0f;
    float offsetTarget = 0.1f;
    float offset = 0.1f;

    // Per block, for types 2 to 4: the window of the curve output and the output of the offset.
    float windowCentre = 0.01f;
    float meanLevel = 0.0f;
    float levelCoefficient = 0.0f;
    float windowLow = -1.0f;
    float windowHigh = 1.0f;
    float restOutput = 0.0f;
    float previousW = 0.0f;
    float previousCurveInput = 0.0f;

    FiltOnePole dcBefore;
    FiltOnePole dcAfter;
    FiltAliasing antiImage;
    FiltAliasing antiAlias;
    AudioNonLinearCurve tubeCurve;
    FiltBiQuad peak;     ///< type 0
    FiltBiQuad lowShelf; ///< type 1
    FiltBiQuad lowpass;  ///< type 4
    std::array<float, 2 * kChunk> oversampled {};
};
} // namespace DSPLib
