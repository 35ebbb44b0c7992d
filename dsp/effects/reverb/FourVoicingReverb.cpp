#include "FourVoicingReverb.h"

namespace DSPLib
{
namespace
{
    struct VoicingDesign
    {
        float decayLow;
        float decayHigh;
        LateVoicing late;
    };

    constexpr std::array<VoicingDesign, FourVoicingReverb::kNumVoicings> kVoicings { {
        // decay range, early and late gain, damping, wet gain, early shelf, late shelves
        { 0.82f, 0.96f, { 0.499f, 0.999f, 0.07f, 2.1f, { -12.5f, 1424.0f, 2.0f }, { -1.5f, 6000.0f, 2.0f } } }, // plate
        { 0.82f, 0.96f, { 0.699f, 0.999f, 0.08f, 0.96f, { -12.5f, 1424.0f, 1.0f }, { -12.0f, 1800.0f, 1.0f } } }, // hall
        { 0.75f, 0.85f, { 0.899f, 0.899f, 0.5f, 2.1f, { -6.0f, 1750.0f, 2.0f }, { -6.0f, 3000.0f, 2.0f } } }, // chamber
        { 0.4f, 0.8f, { 0.999f, 0.7f, 0.8f, 2.1f, { -12.5f, 1500.0f, 2.0f }, { -6.0f, 4500.0f, 2.0f } } }, // room
    } };
} // namespace

FourVoicingReverb::FourVoicingReverb (ParameterTable table, const Twin& twinDesign)
    : StereoTapReverb (table, twinDesign.tapDelays), twin (twinDesign)
{
}

void FourVoicingReverb::applyDecay()
{
    const VoicingDesign& design = kVoicings[size_t (voicing)];
    setRoomSize (reverbkit::roomSizeWithin (design.decayLow, design.decayHigh, decay));
}

void FourVoicingReverb::applyParameter (int32_t index, float value)
{
    switch (index)
    {
        case kMix: setWetFactor (value); break;
        case kTone: setToneKnob (value); break;
        case kDecay:
            decay = value;
            applyDecay();
            break;
        case kVoicing:
        {
            // In single precision, as the knob's text thresholds read it: 0.7 is 7, not 6.999.
            const auto number = static_cast<int32_t> (10.0f * value);
            for (int32_t v = 0; v < kNumVoicings; ++v)
                if (twin.voicingNumbers[size_t (v)] == number)
                {
                    voicing = Voicing (v);
                    applyDecay();
                    loadVoicing (kVoicings[size_t (v)].late);
                }
            // Any other position keeps the voicing loaded last.
            break;
        }
        default: break;
    }
}
} // namespace DSPLib
