#pragma once

#include "SmoothedPeakMeter.h"
#include "springrevb.h"

#include "framework/FiltBiQuad.h"
#include "framework/FxCommon.h"

#include <array>
#include <string>

namespace DSPLib
{
/** "LIVE.DualSpring": a rack of two independent spring reverbs, spring 1 on channel 0 and spring 2
    on channel 1, each with level, tone, low cut, spring count, delay and room size, a link switch
    that makes either side follow the other, and a peak meter per output. Spring 2's room runs on
    the exchanged channel tunings so that the two rooms differ. The low cut acts on the whole
    output of its channel, dry signal included. */
class fxRCM2RDualSpring : public FxCommon
{
public:
    enum Parameter : int32_t
    {
        kLevel1,
        kTone1,
        kLowCut1,
        kSprings1,
        kDelay1,
        kRoomSize1,
        kLink,
        kLevel2,
        kTone2,
        kLowCut2,
        kSprings2,
        kDelay2,
        kRoomSize2,
        kNumParameters
    };
    /** Parameters per side; side 2's index is side 1's + kSideOffset. */
    static constexpr int32_t kSideParameters = 6;
    static constexpr int32_t kSideOffset = kLevel2 - kLevel1;

    /** 2, 3 or 4 springs for a knob value (compared in double precision). */
    static int springCountOf (float x);
    static std::wstring springWords (float x);
    static std::wstring linkWords (float x) { return x < 0.5f ? L"OFF" : L"ON"; }

    static constexpr ParameterSpec kParameters[kNumParameters] {
        knob (0.5f), // kLevel1
        knob (0.6f), // kTone1
        knob (0.0f), // kLowCut1: 20 .. 150 Hz
        knob (0.5f, wordsText (springWords)), // kSprings1
        knob (0.534f), // kDelay1
        knob (0.8f), // kRoomSize1
        knob (0.0f, wordsText (linkWords)), // kLink: on above 0.5
        knob (0.5f), // kLevel2
        knob (0.6f), // kTone2
        knob (0.0f), // kLowCut2
        knob (0.5f, wordsText (springWords)), // kSprings2
        knob (0.534f), // kDelay2
        knob (0.8f), // kRoomSize2
    };

    static constexpr int32_t kMeterLeft = 0;
    static constexpr int32_t kMeterRight = 1;

    fxRCM2RDualSpring();

    /** Audio thread: clears both springs, their low cuts and the meters' windows in progress. */
    void reset() override;
    void process (ProcessBlock& block) override;
    /** Not while processing: both cores and rooms at the new rate (spring 2 keeps its exchanged
        tunings), voiced again; every filter redesigned. */
    void onSampleRateChanged() override;
    /** Any thread: one stereo instance (2). */
    void getChannelMode (int32_t* mode) override
    {
        if (mode != nullptr)
            *mode = 2;
    }
    /** Any thread, lock-free: ids 0 and 1 give the level of output 0 or 1 in dB, −20 .. +3. */
    bool readData (int32_t id, void* destination, int32_t size) override;
    int32_t readDataSize (int32_t id) override;

    /** For tests: a side's core (0 or 1). */
    springrevb& getCore (int side) { return sides[size_t (side)].core; }

protected:
    void applyParameter (int32_t index, float value) override;

private:
    struct Side
    {
        springrevb core;
        FiltBiQuad lowCut;
        SmoothedPeakMeter meter;
    };

    void writeVoicing (Side& side);
    /** Applies a side's own parameter (0 .. 5) to that side. */
    void applySide (int side, int32_t parameter, float value);

    std::array<Side, 2> sides;
    bool linkOn = false;
};
} // namespace DSPLib
