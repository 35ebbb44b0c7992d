#pragma once

#include "AsymmetricFuzzShaper.h"
#include "DriveCurve.h"

#include "framework/FiltAliasing.h"
#include "framework/FiltOnePole.h"
#include "framework/KnobTaper.h"

#include <array>
#include <cstdint>

namespace DSPLib
{
/** How a pedal's drive knob becomes the gain in front of the chain. */
enum class DriveLaw
{
    taper1,      ///< knob taper type 1, smoothed per sample
    taper3,      ///< the default knob taper, smoothed per sample
    floorTaper3, ///< 0.9 · default taper + 0.1, applied at once: the drive never mutes
};

/** The clipper at the heart of the chain. */
enum class Clipper
{
    curve,         ///< DriveCurve with the chain's input and output gains
    asymmetricFuzz ///< AsymmetricFuzzShaper in the harmonised voicing, in its anti-derivative form
};

/** A pedal's chain as data: which steps it has and where its corners sit. A frequency of 0 leaves
    the step out. */
struct DriveChainSettings
{
    DriveLaw drive = DriveLaw::taper1;
    float inputHighpassHz = 0.0f; ///< one-pole high-pass after the drive gain
    float preLowpassHz = 0.0f;    ///< one-pole low-pass in front of the clipper
    Clipper clipper = Clipper::curve;
    float curveInputGain = 1.0f;
    float curveOutputGain = 1.0f;
    float dcBlockerHz = 0.0f;     ///< the DC blocker's corner; 0: the fixed pole 0.997
    float postLowpassHz = 0.0f;   ///< one-pole low-pass after the DC blocker (a pedal may sweep it)
    float finalLowpassHz = 0.0f;  ///< a second one-pole low-pass after it

    constexpr DriveChainSettings withDrive (DriveLaw law) const { auto s = *this; s.drive = law; return s; }
    constexpr DriveChainSettings withInputHighpass (float hz) const { auto s = *this; s.inputHighpassHz = hz; return s; }
    constexpr DriveChainSettings withPreLowpass (float hz) const { auto s = *this; s.preLowpassHz = hz; return s; }
    constexpr DriveChainSettings withClipper (Clipper c) const { auto s = *this; s.clipper = c; return s; }
    constexpr DriveChainSettings withCurveGains (float in, float out = 1.0f) const
    {
        auto s = *this;
        s.curveInputGain = in;
        s.curveOutputGain = out;
        return s;
    }
    constexpr DriveChainSettings withDcBlocker (float hz) const { auto s = *this; s.dcBlockerHz = hz; return s; }
    constexpr DriveChainSettings withPostLowpass (float hz) const { auto s = *this; s.postLowpassHz = hz; return s; }
    constexpr DriveChainSettings withFinalLowpass (float hz) const { auto s = *this; s.finalLowpassHz = hz; return s; }
};

/** The drive chain every drive pedal is built from, in named steps the pedal calls in order, with
    its own filters between them:
    - driveAndFilter: drive gain, input high-pass, pre-clip low-pass;
    - clip: sample-repeat upsampling to twice the rate, anti-image FIR, clipper (the curve in its
      anti-derivative kind), anti-alias FIR, decimation (the second sample of each pair). The
      anti-image FIR runs in every pedal: without it the repeated samples' images reach the
      clipper and fold back as inharmonic tones 35 to 40 dB below the fundamental at full drive;
      with it and the anti-derivative curve they stay 65 to 75 dB down at 48 kHz;
    - settle: DC blocker, post low-pass, final low-pass.
    Every step works per sample with state carried across calls, so the result does not depend on
    where blocks are split. Calls take at most kChunk samples; the oversampled scratch is a member.

    Threads: prepare not while processing; the rest on the audio thread, without allocation. */
class DriveChain
{
public:
    static constexpr uint32_t kChunk = 256;

    explicit DriveChain (const DriveChainSettings& settings);

    /** Not while processing: designs every step for the rate (the post low-pass at its settings
        corner; setPostLowpass moves it afterwards). */
    void prepare (float sampleRate);
    /** Audio thread: the drive knob (0..1) by the chain's law. */
    void setDrive (float knob);
    /** Audio thread: moves the post low-pass (for pedals that sweep it). */
    void setPostLowpass (float hz, float sampleRate);

    /** Audio thread: n ≤ kChunk samples from in (never written) into y. */
    void driveAndFilter (const float* in, float* y, uint32_t n);
    /** Audio thread: n ≤ kChunk samples in place through the oversampled clipper. */
    void clip (float* y, uint32_t n);
    /** Audio thread: n samples in place. */
    void settle (float* y, uint32_t n);

    /** Audio thread: clears every filter and FIR history; the drive gain jumps to its target. */
    void reset();

    const DriveChainSettings& getSettings() const { return settings; }

private:
    const DriveChainSettings settings;
    KnobTaper driveTaper;
    float immediateDrive = 0.0f;
    FiltOnePole inputHighpass;
    FiltOnePole preLowpass;
    FiltAliasing antiImage;
    DriveCurve curve;
    AsymmetricFuzzShaper asymmetricShaper { AsymmetricFuzzShaper::kHarmonisedGain };
    FiltAliasing antiAlias;
    FiltOnePole dcBlocker;
    FiltOnePole postLowpass;
    FiltOnePole finalLowpass;
    std::array<float, 2 * kChunk> upsampled {};
};
} // namespace DSPLib
