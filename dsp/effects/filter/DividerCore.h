#pragma once

#include "framework/FiltBiQuad.h"
#include "framework/KnobTaper.h"

#include <array>
#include <cstdint>

namespace DSPLib
{
/** The analogue-style octave divider: peak-tracking thresholds on the low-passed input, a
    comparator with hysteresis between them, a flip-flop that flips once per input cycle (half the
    frequency) and optionally a second one (a quarter). The squares, smoothed, multiply the input
    plus its envelope into sub-octave voices; these are band-limited (328 Hz low-pass, 55 Hz
    high-pass, each twice), joined by the input's band below 110 Hz at a fixed level, optionally
    equalised, and mixed with 0.707 x the dry signal through its taper. Audio thread unless stated;
    no allocation and no transcendental function per sample. */
class DividerCore
{
public:
    /** Not while processing: how the voices are built. */
    void setSecondDivider (bool on) { secondDivider = on; }
    void setOctaveEq (bool on) { octaveEqOn = on; }

    /** Not while processing: the coefficients and filter designs for rate, and a restarted
        detector and divider (the filters keep their state). */
    void setSampleRate (float rate);
    /** Clears every state (detector, divider, filters); the tapers keep their gains. */
    void reset();

    void setDryLevel (float knob) { dryTaper.setValue (knob); }
    void setOctaveLevel (float knob) { octaveTaper.setValue (knob); }
    void setTwoOctaveLevel (float knob) { twoOctaveTaper.setValue (knob); }
    /** The equaliser on the octave signal, designed by its owner. */
    FiltBiQuad& octaveEq() { return eq; }
    const FiltBiQuad& octaveEq() const { return eq; }

    /** Any block length; x is only read. */
    void process (const float* x, float* y, int32_t n);

    /** The first flip-flop's last value (+1 or -1), before smoothing. */
    float getSquare() const { return lastSquare; }

private:
    static constexpr int32_t kChunk = 256;
    using Chunk = std::array<float, kChunk>;

    void processChunk (const float* x, float* y, int32_t n);
    void restartDetector();

    bool secondDivider = false;
    bool octaveEqOn = false;

    // Detector and divider.
    float upperThreshold = 0.0f;
    float lowerThreshold = 0.0f;
    float envelope = 0.0f;
    int32_t comparator = 0;
    int32_t previousComparator = 0;
    float lastSquare = 1.0f;
    int32_t dividerCount = 0;
    float dividerSign = 1.0f;
    float trackAttack = 0.0f;
    float trackRelease = 0.0f;
    float envelopeAttack = 0.0f;
    float envelopeRelease = 0.0f;

    KnobTaper dryTaper { 0.0f, 0.0f, 3 };
    KnobTaper octaveTaper { 0.0f, 0.0f, 3 };
    KnobTaper twoOctaveTaper { 0.0f, 0.0f, 3 };

    FiltBiQuad preFilter;
    FiltBiQuad squareSmoother;
    FiltBiQuad secondSquareSmoother;
    std::array<FiltBiQuad, 4> voiceFilters;
    std::array<FiltBiQuad, 2> lowBandFilters;
    FiltBiQuad eq;

    Chunk square {};
    Chunk secondSquare {};
    Chunk octaveVoice {};
    Chunk twoOctaveVoice {};
    Chunk lowBand {};
    Chunk dry {};
};
} // namespace DSPLib
