#pragma once

#include "FiltOnePole.h"
#include "LibCommon.h"

#include <array>
#include <cstdint>

namespace DSPLib
{
/** The passive bass/middle/treble network of a guitar amplifier, as a three-band filter: two
    one-pole low-passes split the signal into low (L), middle (U − L) and high (x − U) bands, which
    are summed with gains. Crossovers and gains come from a lattice of 5 × 5 × 5 cells over the
    three knobs, fitted to the type's circuit, one lattice per type and table rate, interpolated
    trilinearly. The low band's gain glides (0.0015 of the distance per sample); the others apply
    at once.

    Types: 0 "Bassman59", 1 "JCM800", 2 "EVH3", 3 "Rect2", 4 "AC30TB", 5 "Dlx57", 6 "Dlx65",
    7 "SuperSonic", 8 "AD30", 9 "Sansamp", 10 "DC30", 11 "DR103", 12 "Fire625", 13 "Route66".
    Where the owner's rate has no lattice for a type (types 10 to 13 at 22050 Hz, every type at a
    rate without tables) the lattice of the nearest rate that has one is used, its crossovers
    converted to the owner's rate, so a missing lattice is never read.

    The owner picks a type at its own rate, sets knobs and runs blocks, all from its audio thread
    (or before processing starts); after a rate change it calls setType again, then update. Nothing
    here allocates or locks. */
class Tonestack : public LibCommon
{
public:
    static constexpr int32_t kNumTypes = 14;

    /** Type 1 ("JCM800") at kFallbackTableRate, knobs at 0, interpolated. */
    Tonestack();

    /** Selects the type's lattice for sampleRate, the rate update designs the crossovers for from
        then on; does not interpolate. Indexes outside 0..13 are ignored. */
    void setType (int32_t index, float sampleRate);
    int32_t getType() const { return type; }

    /** Stores the three knob positions (0..1) and interpolates. */
    void setKnobs (float bass, float middle, float treble);
    /** Store one knob without interpolating; call update afterwards. */
    void setBass (float value) { bass = value; }
    void setMiddle (float value) { middle = value; }
    void setTreble (float value) { treble = value; }

    /** Interpolates the lattice at the knob positions (each limited to 0..1) into band gains and
        crossover coefficients at the rate of the last setType. */
    void update();

    /** in == out allowed. */
    void process (const float* in, float* out, uint32_t n);
    /** Audio thread: clears the crossovers' history and the low band's glide (back to silence, as
        when new); type, knobs and gains stay. */
    void reset()
    {
        lowerSplit.reset();
        upperSplit.reset();
        smoothedLowGain = 0.0f;
    }

    float getLowGain() const { return gLow; }
    float getMidGain() const { return gMid; }
    float getHighGain() const { return gHigh; }
    /** The low band's gain as it glides towards getLowGain(). */
    float getSmoothedLowGain() const { return smoothedLowGain; }
    float getLowerSplitCoefficient() const { return lowerSplit.getA(); }
    float getUpperSplitCoefficient() const { return upperSplit.getA(); }

private:
    FiltOnePole lowerSplit, upperSplit;
    int32_t type = 1;
    float bass = 0.0f, middle = 0.0f, treble = 0.0f;
    float gLow = 0.0f, gMid = 0.0f, gHigh = 0.0f;
    const float* lattice = nullptr;
    float latticeRate = 0.0f; // the rate the lattice's coefficients were computed for
    float sampleRate = 0.0f; // the owner's, from setType
    float smoothedLowGain = 0.0f;

    // Band scratch for one chunk of a block: blocks of any length run in chunks.
    static constexpr uint32_t kChunk = 256;
    std::array<float, kChunk> lowBand {}, upperBand {};
};
} // namespace DSPLib
