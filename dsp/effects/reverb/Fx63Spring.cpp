/*
 * Maps three knobs onto the settings of one spring core, which does all the audio work. The fixed
 * voicing is written first and the knobs afterwards, both at construction and after a rate change,
 * so a knob prevails wherever both set the same value.
 */
#include "Fx63Spring.h"

#include <utility>

namespace DSPLib
{
namespace
{
    // Core settings of the unit (core index, value); the mix comes from the mix knob only.
    constexpr std::pair<int32_t, float> kVoicing[] {
        { 0, 0.288f }, { 1, 0.5f }, { 2, 0.436f }, { 3, 0.534f }, { 4, 0.0f }, { 6, 0.0f }, { 7, 0.5f },
        { 8, 0.397f }, { 9, 0.5f }, { 10, 0.644f }, { 11, 0.479f }, { 12, 0.397f }, { 13, 0.6f },
        { 14, 0.712f }, { 15, 0.6f }, { 16, 0.795f }, { 17, 0.151f }, { 18, 0.808f }, { 19, 0.5f },
        { 20, 0.329f },
    };
} // namespace

// Nested form of a quartic without a constant term. It rises slowly at first: 0.5 gives about
// 0.296.
double Fx63Spring::mixTaper (double x)
{
    return ((0.1445363 * x + 0.16335705) * x + 0.31467932) * x * x + 0.37623838 * x;
}

Fx63Spring::Fx63Spring() : FxCommon (kParameters)
{
    onSampleRateChanged();
    applyDefaults();
}

void Fx63Spring::writeVoicing()
{
    for (const auto& [index, value] : kVoicing)
        core.setParameter (index, value);
}

void Fx63Spring::reset()
{
    core.reset();
}

void Fx63Spring::onSampleRateChanged()
{
    core.setSampleRate (getSampleRate());
    core.updateSampleRate();
    writeVoicing();
    applyAllParameters();
}

void Fx63Spring::applyParameter (int32_t index, float value)
{
    const double x = double (value);
    switch (index)
    {
        case kReverb:
            // One knob moves three settings together; its default of 0.288 gives about 0.258,
            // 0.572 and 0.658.
            core.setParameter (springrevb::kSpringLevel, float (0.2 + 0.2 * x));
            core.setParameter (springrevb::kRoomLevel, float (0.5 + 0.25 * x));
            core.setParameter (springrevb::kRoomSize, float (0.6 + 0.2 * x));
            break;
        case kMix: core.setParameter (springrevb::kMix, float (mixTaper (x))); break;
        case kTone: core.setParameter (springrevb::kToneFreq, value); break;
        default: break;
    }
}

void Fx63Spring::process (ProcessBlock& block)
{
    processBlockWithPower (block, [&] (const ProcessBlock& part) {
        // The part arrives const, so the core is handed a modifiable copy of the block
        // description.
        ProcessBlock copy = part;
        core.process (copy);
    });
}
} // namespace DSPLib
