/*
 * Simulates a spring tank and a room in parallel on the mono mix of the input, blends the two,
 * shapes the blend with two shelves and a tone filter, and adds it to each channel's dry signal.
 * The tank runs sample by sample in springTick: band-limited input plus feedback sent through a
 * long allpass chain enters a circular delay line, whose output becomes the next pass's feedback.
 * The other stages work on whole chunks in scratch buffers. The tank may run at half the block
 * rate, so its fixed filters are designed for the spring rate, and the shelves and tone for the
 * full rate.
 */
#include "springrevb.h"

#include "SpringRateMap.h"

#include "framework/SampleRate.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace DSPLib
{
namespace
{
    // The tank's fixed voicing, designed at this rate.
    constexpr double kDesignRate = 44100.0;

    // Input band limit and the tank's notches and peak: b0, b1, b2, a1, a2 (a0 = 1).
    constexpr SpringRateMap kInputFilters[springrevb::kNumInputFilters] {
        { 0.03733818, 0.07467636, 0.03733818, -1.60109, 0.66837 },
        { 0.9752682, -1.5889428, 0.9668988, -1.59053, 0.9441 },
        { 0.9394374, -1.390719, 0.9331548, -1.39211, 0.87447 },
        { 1.0247076, -1.2297024, 0.947607, -1.23094, 0.97427 },
    };

    // The dispersive chain: a1, a2 of each allpass, pole frequencies rising from 72 to 1998 Hz.
    constexpr double kSections[springrevb::kNumSections][2] {
        { -1.983231, 0.983404 }, { -1.982358, 0.982733 }, { -1.981537, 0.982227 }, { -1.980796, 0.981919 },
        { -1.980142, 0.981818 }, { -1.979564, 0.981909 }, { -1.979036, 0.982157 }, { -1.978525, 0.982521 },
        { -1.978001, 0.982958 }, { -1.976825, 0.983924 }, { -1.975399, 0.984871 }, { -1.973696, 0.985722 },
        { -1.97173, 0.986454 }, { -1.969524, 0.987071 }, { -1.967105, 0.987585 }, { -1.964491, 0.988009 },
        { -1.961696, 0.988356 }, { -1.95873, 0.988637 }, { -1.955598, 0.98886 }, { -1.952301, 0.98903 },
        { -1.948837, 0.989155 }, { -1.945201, 0.989236 }, { -1.941385, 0.989276 }, { -1.937378, 0.989277 },
        { -1.933168, 0.989239 }, { -1.928737, 0.989163 }, { -1.924065, 0.989045 }, { -1.919127, 0.988885 },
        { -1.913893, 0.988677 }, { -1.908328, 0.988418 },
    };

    // Maps 0 .. 1 to -15 .. +15 dB, with 0.5 at unity gain. The result is never zero, so a level
    // at 0 still lets its path through at about 0.18.
    double gainOf (float x) { return std::pow (10.0, (30.0 * double (x) - 15.0) / 20.0); }

    /** Spring rates the fixed coefficients are used at as given; others get them moved. */
    bool usesDesignAsGiven (double springRate) { return springRate == 44100.0 || springRate == 48000.0; }
} // namespace

int32_t springrevb::loopDelayOf (float x)
{
    // At least 1, because springTick reads after advancing its write index: a delay of 0 would
    // read a slot not yet written, or one past the end of the line. A knob at 0.325 gives 1625
    // samples.
    return std::clamp (static_cast<int32_t> (5000.0f * x), int32_t (1), kMaxLoopDelay);
}

springrevb::springrevb() : FxCommon (kParameters)
{
    designFixedFilters();
    // The room is sized before the defaults are applied, since applying them updates the room.
    room.setBufferLengths (static_cast<int32_t> (getSampleRate()));
    room.mute();
    applyDefaults();
    clear();
}

float springrevb::getSpringRate() const
{
    return isHalfRate() ? getSampleRate() * 0.5f : getSampleRate();
}

void springrevb::designFixedFilters()
{
    const double springRate = getSpringRate();
    // At a spring rate of 48000 the map gets equal rates, so the coefficients stay as designed for
    // 44100 and the pole frequencies rise by 48/44.1: 1998 Hz becomes about 2175 Hz.
    const double rate = usesDesignAsGiven (springRate) ? kDesignRate : springRate;
    for (int k = 0; k < kNumInputFilters; ++k)
    {
        const SpringRateMap c = SpringRateMap::map (kInputFilters[k], kDesignRate, rate);
        inputFilters[size_t (k)].setCoefficients (float (c.b0), float (c.b1), float (c.b2), float (c.a1), float (c.a2));
    }
    for (int k = 0; k < kNumSections; ++k)
    {
        // An allpass has its denominator in reverse order as numerator (a2, a1, 1), which keeps
        // the gain at 1 and changes just the phase. After mapping, a1 and a2 are enough to set the
        // section.
        const SpringRateMap given { kSections[k][1], kSections[k][0], 1.0, kSections[k][0], kSections[k][1] };
        const SpringRateMap c = SpringRateMap::map (given, kDesignRate, rate);
        sections[size_t (k)].setAllpass (c.a1, c.a2);
    }
}

void springrevb::onSampleRateChanged()
{
    reset();
    // reset leaves the write index alone, since its position does not matter in a line full of
    // zeros; here it is rewound too.
    writeIndex = 0;
    designFixedFilters();
    room.setBufferLengths (static_cast<int32_t> (getSampleRate()));
    applyAllParameters();
}

// Clears the line, the scratch buffers and the room, but not the filter states or the feedback of
// the current pass; reset clears those as well.
void springrevb::clear()
{
    line.fill (0.0);
    mono.fill (0.0f);
    blend.fill (0.0f);
    roomOut.fill (0.0f);
    room.mute();
}

void springrevb::reset()
{
    clear();
    room.reset();
    feedbackBuffer.fill (0.0f);
    passPosition = 0;
    oddSample = false;
    lastSpringSample = 0.0f;
    for (auto& filter : inputFilters)
        filter.reset();
    for (auto& section : sections)
        section.clearState();
    for (auto& shelf : shelves)
        shelf.filter.reset();
    tone.reset();
}

// A shelf needs both gains and its frequency for a design, so a change to one of them reuses the
// other two from the Shelf.
void springrevb::redesignShelf (int index)
{
    Shelf& shelf = shelves[size_t (index)];
    const float rate = getSampleRate();
    shelf.filter.setFirstOrderShelf (shelf.lowGain, shelf.highGain, double (belowNyquist (float (shelf.frequency), rate)), rate);
}

void springrevb::redesignTone()
{
    const float rate = getSampleRate();
    // Read from the stored parameter and not passed in, because a change of kType redesigns the
    // tone too. The new frequency must therefore be stored before applyParameter runs.
    const float f = belowNyquist (toneLaw (getParameter (kToneFreq)), rate);
    if (highpassTone)
        tone.setHighpass (0.0f, f, 1.0f, rate);
    else
        tone.setLowpass (0.0f, f, 1.0f, rate);
}

void springrevb::applyParameter (int32_t index, float value)
{
    switch (index)
    {
        case kSpringLevel: springLevel = float (gainOf (value)); break;
        case kRoomLevel: roomLevel = float (gainOf (value)); break;
        case kFeedback: feedback = feedbackLaw (value); break;
        case kLoopDelay: loopDelay = loopDelayOf (value); break;
        case kType:
            highpassTone = value > 0.5f;
            redesignTone();
            break;
        case kMix: mix = value; break;
        case kShelfALow:
        case kShelfAHigh:
        case kShelfAFreq:
        case kShelfBLow:
        case kShelfBHigh:
        case kShelfBFreq:
        case kRoomShelfLow:
        case kRoomShelfHigh:
        case kRoomShelfFreq:
        {
            // Relies on the nine shelf parameters being consecutive and ordered low, high,
            // frequency: an offset of 5 gives shelf 1 and remainder 2, its frequency. The room
            // shelf is number 2 and shares the frequency law of shelf B.
            const int which = (index - kShelfALow) / 3;
            Shelf& shelf = shelves[size_t (which)];
            switch ((index - kShelfALow) % 3)
            {
                case 0: shelf.lowGain = gainOf (value); break;
                case 1: shelf.highGain = gainOf (value); break;
                default: shelf.frequency = which == 0 ? shelfALaw (value) : shelfBLaw (value); break;
            }
            redesignShelf (which);
            break;
        }
        case kToneFreq: redesignTone(); break;
        case kRoomSize:
            room.setRoomSize (value); // 0.7 + 0.28·value
            room.update();
            break;
        case kRoomDamping:
            room.setDamp (value);
            room.update();
            break;
        case kRoomWidth:
            room.setWidth (value);
            room.update();
            break;
        case kRoomWet:
            room.setWet (value);
            room.update();
            break;
        default: break; // kRoomDry: the room path never hears its dry signal
    }
}

void springrevb::process (ProcessBlock& block)
{
    applyPendingControlChanges();
    const int32_t channels = block.numChannels;
    for (int32_t c = 2; c < channels; ++c)
        if (block.in[c] != block.out[c])
            std::memmove (block.out[c], block.in[c], sizeof (float) * size_t (std::max (block.numSamples, 0)));
    if (channels < 1)
        return;
    // The scratch buffers hold a single chunk, so longer blocks are split; all tank and filter
    // state carries over between chunks.
    for (int32_t offset = 0; offset < block.numSamples; offset += kChunkSize)
        processChunk (block, offset, std::min (kChunkSize, block.numSamples - offset));
}

// Advances the tank by one spring sample. One trip round the loop takes kPassLength samples in
// feedbackBuffer plus loopDelay - 1 in the line, besides the delay of the allpass chain.
float springrevb::springTick (float x)
{
    for (auto& filter : inputFilters)
        x = filter.tick (x);
    // The feedback of this pass position is the loop output one pass earlier.
    double fed = double (feedbackBuffer[size_t (passPosition)] * feedback);
    // The chain sits inside the loop, so each echo is dispersed once more than the one before.
    for (auto& section : sections)
        fed = section.tick (fed);
    // The index wraps just before a write, so after the increment below it may equal kLineLength.
    // The read position stays in range because loopDelay is at least 1.
    if (writeIndex == kLineLength)
        writeIndex = 0;
    line[size_t (writeIndex)] = double (float (fed)) + double (x);
    ++writeIndex;
    // A delay of 1 reads the sample just written. With writeIndex 10 and a delay of 1625 the
    // result is -1615, which adding kLineLength brings back into the line.
    int32_t read = writeIndex - loopDelay;
    if (read < 0)
        read += kLineLength;
    const float y = float (line[size_t (read)]);
    // Overwrites the slot whose old value was used above; it is read again kPassLength calls
    // later.
    feedbackBuffer[size_t (passPosition)] = y;
    if (++passPosition == kPassLength)
        passPosition = 0;
    return y;
}

void springrevb::processChunk (const ProcessBlock& block, int32_t offset, int32_t n)
{
    const bool stereo = block.numChannels >= 2;
    const float* in0 = block.in[0] + offset;
    const float* in1 = stereo ? block.in[1] + offset : nullptr;
    const bool half = isHalfRate();
    for (int32_t i = 0; i < n; ++i)
    {
        mono[size_t (i)] = stereo ? (in0[i] + in1[i]) * 0.5f : in0[i];
        // At half rate the first sample of each pair (counted across blocks) runs the spring and
        // its answer is held for both.
        if (! half || ! oddSample)
            lastSpringSample = springTick (mono[size_t (i)]);
        if (half)
            oddSample = ! oddSample;
        blend[size_t (i)] = lastSpringSample;
    }

    float* roomIn[1] = { mono.data() };
    float* roomOutPtr[1] = { roomOut.data() };
    // The room hears the mono input and not the spring, and it runs at the full rate even when the
    // spring runs at half.
    room.processReplace (roomIn, roomOutPtr, 1, n);
    shelves[2].filter.process (roomOut.data(), roomOut.data(), uint32_t (n));

    for (int32_t i = 0; i < n; ++i)
        blend[size_t (i)] = blend[size_t (i)] * springLevel + roomOut[size_t (i)] * roomLevel;
    // From here on spring and room are one signal: both shelves and the tone shape the blend,
    // while the third shelf has already shaped the room alone.
    shelves[0].filter.process (blend.data(), blend.data(), uint32_t (n));
    shelves[1].filter.process (blend.data(), blend.data(), uint32_t (n));
    tone.process (blend.data(), blend.data(), uint32_t (n));

    float* out0 = block.out[0] + offset;
    float* out1 = stereo ? block.out[1] + offset : nullptr;
    // Nothing is written to the block's outputs before this loop, so the dry signal can still be
    // read from the inputs when a channel is processed in place. The mix scales just the wet part;
    // at 0 the output is the input.
    for (int32_t i = 0; i < n; ++i)
    {
        const float wet = blend[size_t (i)] * mix;
        out0[i] = wet + in0[i];
        if (stereo)
            out1[i] = wet + in1[i];
    }
}
} // namespace DSPLib
