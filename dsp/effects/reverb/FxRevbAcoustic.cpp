#include "FxRevbAcoustic.h"

#include "framework/TraceSink.h"

#include <cmath>

namespace DSPLib
{
namespace
{
    struct SpaceDesign
    {
        /** The knob position where this voicing starts (single-precision constants, compared in double). */
        float start;
        float end;
        /** Room-size control: low + span · p; damping: high − drop · p. */
        float sizeLow;
        float sizeSpan;
        float dampingHigh;
        float dampingDrop;
        /** The voicing's balance, wet gain and shelves (its damping follows p). */
        LateVoicing late;
    };

    constexpr std::array<SpaceDesign, FxRevbAcoustic::kNumVoicings> kSpaces { {
        { 0.0f, 0.26f, 0.82f, 0.14f, 0.2f, 0.06f, { 0.499f, 0.999f, 0.0f, 2.1f, { -12.5f, 1424.0f, 2.0f }, { -1.5f, 6000.0f, 2.0f } } }, // plate
        { 0.26f, 0.7f, 0.4f, 0.4f, 0.8f, 0.1f, { 0.999f, 0.7f, 0.0f, 2.1f, { -12.5f, 1500.0f, 2.0f }, { -6.0f, 4500.0f, 2.0f } } }, // room
        { 0.7f, 1.0f, 0.82f, 0.14f, 0.14f, 0.06f, { 0.699f, 0.999f, 0.0f, 0.96f, { -12.5f, 1424.0f, 1.0f }, { -12.0f, 1800.0f, 1.0f } } }, // hall
    } };

    // The fixed balance of the reverberant sound against the dry signal.
    constexpr float kWetFactor = 0.5f;

    constexpr const char* kSetParameterTrace = "FxRevbAcoustic::setParameter, idx:%d, value:%f\n";
} // namespace

FxRevbAcoustic::FxRevbAcoustic() : StereoTapReverb (kParameters, TapDelays::fixed)
{
    traceSetParameter (kSetParameterTrace, TraceWhen::valueChanged);
    setWetFactor (kWetFactor);
    onSampleRateChanged();
    applyDefaults();
    // Construction sets tone, space and level from nothing, and says so as a setter call would.
    for (const int32_t index : { kTone, kSpace, kLevel })
        TraceSink::instance().write (kSetParameterTrace, index, double (kParameters[index].defaultValue));
}

void FxRevbAcoustic::applyParameter (int32_t index, float value)
{
    switch (index)
    {
        case kLevel: setOutputLevel (float (std::pow (10.0, double (levelDb (value)) / 20.0))); break;
        case kSpace: applySpace (value); break;
        case kTone: setToneKnob (value); break;
        default: break;
    }
}

void FxRevbAcoustic::applySpace (float value)
{
    const double x = value;
    int32_t v = 0;
    while (v + 1 < kNumVoicings && x >= double (kSpaces[size_t (v + 1)].start))
        ++v;
    const SpaceDesign& space = kSpaces[size_t (v)];
    voicing = Voicing (v);
    position = float ((x - double (space.start)) / (double (space.end) - double (space.start)));

    setRoomSize (space.sizeLow + space.sizeSpan * position);
    LateVoicing late = space.late;
    late.damping = space.dampingHigh - space.dampingDrop * position;
    loadVoicing (late);
}
} // namespace DSPLib
