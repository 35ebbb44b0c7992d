#pragma once

#include "StereoTapReverb.h"

namespace DSPLib
{
/** "AcousticReverb": three knobs on the stereo tap-line reverb. The space knob both picks plate,
    room or hall and sets the decay within it; the wet/dry balance is fixed and the level scales the
    whole result. Each change of a value is traced. */
class FxRevbAcoustic : public StereoTapReverb
{
public:
    enum Parameter : int32_t
    {
        kLevel,
        kSpace,
        kTone,
        kNumParameters
    };

    enum Voicing : int32_t
    {
        plate,
        room,
        hall,
        kNumVoicings
    };

    /** −18 .. +18 dB. */
    static float levelDb (float knob) { return 36.0f * knob - 18.0f; }

    static constexpr ParameterSpec kParameters[kNumParameters] {
        knob (0.5f, numberText (L"%1.1f", &levelDb, L"dB")), // kLevel
        knob (0.5f), // kSpace: room, position 0.545
        knob (0.5f), // kTone: 4250 Hz
    };

    FxRevbAcoustic();

    /** Audio thread (or not processing): the voicing the space knob picked and the position within it. */
    Voicing getVoicing() const { return voicing; }
    float getPosition() const { return position; }

protected:
    void applyParameter (int32_t index, float value) override;

private:
    void applySpace (float value);

    Voicing voicing = room;
    float position = 0.0f;
};
} // namespace DSPLib
