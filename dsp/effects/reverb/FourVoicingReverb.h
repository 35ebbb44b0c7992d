#pragma once

#include "StereoTapReverb.h"

namespace DSPLib
{
/** The four-voicing reverbs: mix, tone, decay and a voicing knob that loads plate, hall, chamber or
    room (the core's damping and wet gain, the decay range, the early/late balance and the shelves).
    The twins differ only in data: which knob position loads which voicing, their defaults and
    texts, and whether the taps keep their sample counts or scale with the rate. */
class FourVoicingReverb : public StereoTapReverb
{
public:
    enum Parameter : int32_t
    {
        kMix,
        kTone,
        kDecay,
        kVoicing,
        kNumParameters
    };

    enum Voicing : int32_t
    {
        plate,
        hall,
        chamber,
        room,
        kNumVoicings
    };

    /** What sets one twin apart. */
    struct Twin
    {
        /** The knob's int (10 · x) that loads each voicing, in the order of Voicing. */
        std::array<int32_t, kNumVoicings> voicingNumbers;
        TapDelays tapDelays;
    };

    /** Audio thread (or not processing): the voicing loaded last. */
    Voicing getVoicing() const { return voicing; }

protected:
    FourVoicingReverb (ParameterTable table, const Twin& twin);

    void applyParameter (int32_t index, float value) override;

private:
    void applyDecay();

    const Twin& twin;
    Voicing voicing = chamber;
    float decay = 0.0f;
};
} // namespace DSPLib
