/*
 * Runs two one-channel spring cores side by side, each followed by a low cut and a peak meter on
 * its own output. A knob index is split into a side and a side-relative parameter, which applySide
 * turns into core settings or a filter design; with the link on, the same value is also stored for
 * and applied to the other side. A rate change writes the shared voicing into both cores before
 * the knobs are applied over it.
 */
#include "fxRCM2RDualSpring.h"

#include "framework/SampleRate.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace DSPLib
{
namespace
{
    // Core settings shared by both springs (core index, value).
    constexpr std::pair<int32_t, float> kVoicing[] {
        { 0, 0.329f }, { 1, 0.5f }, { 2, 0.151f }, { 3, 0.562f }, { 4, 0.0f }, { 5, 0.411f }, { 6, 0.397f },
        { 7, 0.5f }, { 8, 0.712f }, { 9, 0.5f }, { 10, 0.5f }, { 11, 0.438f }, { 12, 0.5f }, { 13, 0.603f },
        { 14, 0.329f }, { 15, 0.603f }, { 16, 0.767f }, { 17, 0.247f }, { 18, 0.808f }, { 19, 0.5f },
        { 20, 0.5f },
    };

    /** Loop feedback and room damping for 2, 3 and 4 springs, per side: the second tank is livelier. */
    struct SpringSet
    {
        float feedback;
        float damping;
    };
    // Indexed by side, then by spring count minus 2: the second side at knob 0.5 has three springs
    // and gets feedback 0.6 and damping 0.13.
    constexpr SpringSet kSpringSets[2][3] {
        { { 0.151f, 0.247f }, { 0.3f, 0.2f }, { 0.5f, 0.16f } },
        { { 0.436f, 0.151f }, { 0.6f, 0.13f }, { 0.8f, 0.1f } },
    };

    constexpr float kMeterWindowSeconds = 0.05f;
    constexpr float kMeterShare = 0.4f;
    constexpr float kMeterFloorDb = -100.0f;
    constexpr float kMeterMinDb = -20.0f;
    constexpr float kMeterMaxDb = 3.0f;
} // namespace

int fxRCM2RDualSpring::springCountOf (float x)
{
    // The float nearest 0.7 lies just below the double 0.7, so a knob set to 0.7f gives 3 springs;
    // a comparison in float would give 4.
    const double v = double (x);
    return v < 0.3 ? 2 : (v < 0.7 ? 3 : 4);
}

std::wstring fxRCM2RDualSpring::springWords (float x)
{
    return std::to_wstring (springCountOf (x));
}

fxRCM2RDualSpring::fxRCM2RDualSpring() : FxCommon (kParameters)
{
    // Exchanged before the rate setup below, so the second room is set up with its own tunings
    // from the start.
    sides[1].core.getRoom().swapChannelTunings();
    onSampleRateChanged();
    applyDefaults();
}

void fxRCM2RDualSpring::writeVoicing (Side& side)
{
    for (const auto& [index, value] : kVoicing)
        side.core.setParameter (index, value);
}

void fxRCM2RDualSpring::reset()
{
    for (Side& side : sides)
    {
        side.core.reset();
        side.lowCut.reset();
    }
}

void fxRCM2RDualSpring::onSampleRateChanged()
{
    for (Side& side : sides)
    {
        side.core.setSampleRate (getSampleRate());
        side.core.updateSampleRate();
        // The voicing also overwrites the settings that knobs drive, so it has to come before
        // applyAllParameters, which puts the knob values back.
        writeVoicing (side);
        side.lowCut.reset();
        side.meter.setWindow (kMeterWindowSeconds, getSampleRate(), kMeterShare, kMeterFloorDb);
    }
    applyAllParameters();
}

void fxRCM2RDualSpring::applySide (int sideIndex, int32_t parameter, float value)
{
    Side& side = sides[size_t (sideIndex)];
    springrevb& core = side.core;
    const double x = double (value);
    switch (parameter)
    {
        case kLevel1:
            // The core turns both values into decibels as 30 * value - 15: the spring moves from
            // -9 to -3 dB and the room from 0 to +7.5 dB. The default knob 0.5 gives -6 and +3.75
            // dB.
            core.setParameter (springrevb::kSpringLevel, float (0.2 + 0.2 * x));
            core.setParameter (springrevb::kRoomLevel, float (0.5 + 0.25 * x));
            break;
        case kTone1: core.setParameter (springrevb::kToneFreq, value); break;
        case kLowCut1:
            side.lowCut.setHighpass (0.0f, belowNyquist (float (20.0 + 130.0 * x), getSampleRate()), 0.7f, getSampleRate());
            break;
        case kSprings1:
        {
            const SpringSet& set = kSpringSets[sideIndex][springCountOf (value) - 2];
            core.setParameter (springrevb::kFeedback, set.feedback);
            core.setParameter (springrevb::kRoomDamping, set.damping);
            break;
        }
        // The core multiplies this by 5000, so the knob spans about 50 to 3000 samples before its
        // clamp; the default 0.534 gives 1625.
        case kDelay1: core.setParameter (springrevb::kLoopDelay, float (0.01 + 0.59 * x)); break;
        case kRoomSize1: core.setParameter (springrevb::kRoomSize, float (0.6 + 0.4 * x)); break;
        default: break;
    }
}

void fxRCM2RDualSpring::applyParameter (int32_t index, float value)
{
    if (index == kLink)
    {
        linkOn = value > 0.5f;
        // Switching the link on copies the first side's knobs to the second. Switching it off
        // copies nothing, so the sides stay equal until a knob moves.
        if (linkOn)
            for (int32_t p = 0; p < kSideParameters; ++p)
            {
                const float v = getParameter (p);
                storeLinkedValue (p + kSideOffset, v);
                applySide (1, p, v);
            }
        return;
    }
    // The link switch sits between the two groups of indices: kLowCut2 is 9, and 9 - 7 gives 2,
    // the index of kLowCut1.
    const int side = index < kLink ? 0 : 1;
    const int32_t parameter = side == 0 ? index : index - kSideOffset;
    applySide (side, parameter, value);
    if (linkOn)
    {
        // The other side follows; its own write is not mirrored back.
        storeLinkedValue (side == 0 ? index + kSideOffset : parameter, value);
        applySide (1 - side, parameter, value);
    }
}

void fxRCM2RDualSpring::process (ProcessBlock& block)
{
    processBlockWithPower (block, [&] (const ProcessBlock& part) {
        const int32_t n = part.numSamples;
        for (int32_t c = 2; c < part.numChannels; ++c)
            if (part.in[c] != part.out[c])
                std::memmove (part.out[c], part.in[c], sizeof (float) * size_t (std::max (n, 0)));
        const int32_t used = std::min (part.numChannels, int32_t (2));
        for (int32_t c = 0; c < used; ++c)
        {
            Side& side = sides[size_t (c)];
            // Each core gets a one-channel block, so it takes its mono route and adds that
            // channel's own dry signal.
            float* in[1] = { part.in[c] };
            float* out[1] = { part.out[c] };
            ProcessBlock one { 1, n, in, out, nullptr };
            side.core.process (one);
            side.lowCut.process (part.out[c], part.out[c], uint32_t (n));
            // Metered last, so the level includes the low cut and the dry signal.
            side.meter.process (part.out[c], n);
        }
    });
}

// Returns false and writes nothing for an unknown id, a null destination or one too small for a
// float.
bool fxRCM2RDualSpring::readData (int32_t id, void* destination, int32_t size)
{
    if ((id != kMeterLeft && id != kMeterRight) || destination == nullptr || size < int32_t (sizeof (float)))
        return false;
    // Silence, which the meter may hold as low as its -100 dB floor, is reported as -20 dB.
    const float level = std::clamp (sides[size_t (id)].meter.getLevelDb(), kMeterMinDb, kMeterMaxDb);
    // Copied bytewise because the untyped destination need not be aligned for a float.
    std::memcpy (destination, &level, sizeof level);
    return true;
}

int32_t fxRCM2RDualSpring::readDataSize (int32_t id)
{
    return id == kMeterLeft || id == kMeterRight ? int32_t (sizeof (float)) : 0;
}
} // namespace DSPLib
