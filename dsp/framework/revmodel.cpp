/*
 * Runs a reverb on up to two independent channels: each input sample is scaled, fed to eight combs
 * in parallel, summed, passed through four all-passes in series and scaled by the wet gain.
 * Construction allocates storage for the longest lines; setBufferLengths then lends it to the
 * filters with lengths for the actual rate, and until that has given every line a length
 * processReplace writes silence. The setters store a value and call update, which derives the
 * working gains and pushes feedback and damping into the combs.
 */
#include "revmodel.h"

#include <algorithm>

namespace DSPLib
{
namespace
{
    // Freeverb's tunings in samples at 44100 Hz, left and right; the core keeps them as times.
    struct Tuning
    {
        int32_t left;
        int32_t right;
    };

    // The right line is 46 samples longer than the left throughout, except in the second comb,
    // where it is 52.
    constexpr std::array<Tuning, revmodel::kNumCombs> kCombTunings { {
        { 1116, 1162 }, { 1188, 1240 }, { 1276, 1322 }, { 1356, 1402 },
        { 1422, 1468 }, { 1490, 1536 }, { 1556, 1602 }, { 1616, 1662 },
    } };

    constexpr std::array<Tuning, revmodel::kNumAllpasses> kAllpassTunings { {
        { 556, 602 }, { 440, 486 }, { 340, 386 }, { 224, 270 },
    } };

    constexpr float kFixedGain = 0.015f;
    constexpr float kScaleWet = 3.0f;
    constexpr float kScaleRoom = 0.28f;
    constexpr float kOffsetRoom = 0.7f;

    /** Length in samples at a rate, in single precision as the tunings are defined; rates above
        the one the storage was sized for use that rate's lengths. */
    int32_t lengthAt (int32_t rate, int32_t samplesAt44100)
    {
        const float seconds = float (samplesAt44100) / 44100.0f;
        const int32_t clampedRate = std::clamp (rate, int32_t (0), revmodel::kMaxRate);
        // Truncates: 1116 gives 2429 at 96000 Hz (2429.39). A zero or negative rate gives 0, which
        // setBufferLengths records as unsized.
        return static_cast<int32_t> (float (clampedRate) * seconds);
    }

    int32_t sideOf (const Tuning& tuning, int side) { return side == 0 ? tuning.left : tuning.right; }

    template <typename Filter>
    void assignBuffer (Filter& filter, std::vector<float>& storage, int32_t length)
    {
        filter.setBuffer (storage.data(), length, static_cast<int32_t> (storage.size()));
    }
} // namespace

void CombFilter::setBuffer (float* storage, int32_t length, int32_t capacity)
{
    buffer = storage;
    bufsize = length;
    // A position from an earlier, longer line is kept (it reads its slot once more and wraps),
    // unless it lies outside the storage now assigned, as after a swap to a shorter side.
    if (bufidx >= capacity)
        bufidx = 0;
}

void CombFilter::mute()
{
    std::fill (buffer, buffer + bufsize, 0.0f);
}

void CombFilter::clear()
{
    mute();
    // The damping state feeds itself on each sample, so a NaN left here would survive a zeroed
    // line.
    filterstore = 0.0f;
}

void AllpassFilter::setBuffer (float* storage, int32_t length, int32_t capacity)
{
    buffer = storage;
    bufsize = length;
    if (bufidx >= capacity)
        bufidx = 0;
}

void AllpassFilter::mute()
{
    std::fill (buffer, buffer + bufsize, 0.0f);
}

revmodel::revmodel()
{
    // Sized by the same function that later computes the lengths, at its largest rate, so no
    // length exceeds its storage. The vectors are not resized afterwards, which keeps the pointers
    // borrowed by the filters valid.
    for (int i = 0; i < kNumCombs; ++i)
        for (int side = 0; side < 2; ++side)
            combStorage[size_t (i)][size_t (side)].resize (size_t (lengthAt (kMaxRate, sideOf (kCombTunings[size_t (i)], side))));
    for (int i = 0; i < kNumAllpasses; ++i)
        for (int side = 0; side < 2; ++side)
            allpassStorage[size_t (i)][size_t (side)].resize (size_t (lengthAt (kMaxRate, sideOf (kAllpassTunings[size_t (i)], side))));

    // These are working values, not setter arguments: 0.84 is what setRoomSize (0.5) stores (0.5 *
    // 0.28 + 0.7), while a wet of 1.0 is a third of what setWet (1) stores.
    roomSize = 0.84f;
    damp = 0.5f;
    wet = 1.0f;
    width = 1.0f;
    mode = 0.0f;
    update();
}

void revmodel::setBufferLengths (int32_t rate)
{
    sampleRate = rate;
    // Stays true only if every line gets at least one sample. At a rate of 196 the shortest
    // tuning, 224, already truncates to 0 and the whole core stays silent.
    sized = true;
    for (int channel = 0; channel < 2; ++channel)
    {
        // Swapped: each channel takes the other side's storage and length.
        const int side = swapped ? 1 - channel : channel;
        for (int i = 0; i < kNumCombs; ++i)
        {
            const int32_t length = lengthAt (rate, sideOf (kCombTunings[size_t (i)], side));
            assignBuffer (combs[size_t (channel)][size_t (i)], combStorage[size_t (i)][size_t (side)], length);
            sized = sized && length > 0;
        }
        for (int i = 0; i < kNumAllpasses; ++i)
        {
            const int32_t length = lengthAt (rate, sideOf (kAllpassTunings[size_t (i)], side));
            assignBuffer (allpasses[size_t (channel)][size_t (i)], allpassStorage[size_t (i)][size_t (side)], length);
            sized = sized && length > 0;
        }
    }
    mute();
}

void revmodel::swapChannelTunings()
{
    // Set, not toggled: a second call keeps the exchange and merely assigns and mutes the lines
    // again.
    swapped = true;
    setBufferLengths (sampleRate);
}

void revmodel::mute()
{
    for (auto& channel : combs)
        for (auto& comb : channel)
            comb.mute();
    for (auto& channel : allpasses)
        for (auto& allpass : channel)
            allpass.mute();
}

void revmodel::reset()
{
    for (auto& channel : combs)
        for (auto& comb : channel)
            comb.clear();
    // An all-pass keeps no signal outside its line, so muting is enough here.
    for (auto& channel : allpasses)
        for (auto& allpass : channel)
            allpass.mute();
}

void revmodel::setRoomSize (float v)
{
    roomSize = v * kScaleRoom + kOffsetRoom;
    update();
}

void revmodel::setDamp (float v)
{
    damp = v;
    update();
}

void revmodel::setWet (float v)
{
    wet = v * kScaleWet;
    update();
}

void revmodel::setWidth (float v)
{
    width = v;
    update();
}

void revmodel::setMode (float v)
{
    mode = v;
    update();
}

// The values as set are left untouched, so leaving freeze restores them; a room size or damping
// set during freeze is heard only afterwards. Example: setWet (0.5) and setWidth (0.5) give wet1 =
// 1.5 * 0.75 = 1.125.
void revmodel::update()
{
    wet1 = wet * (width * 0.5f + 0.5f);

    const bool frozen = mode >= 0.5f;
    // With feedback 1 and damping 0 a comb writes back exactly what it read, so its content
    // repeats without decay.
    roomSize1 = frozen ? 1.0f : roomSize;
    damp1 = frozen ? 0.0f : damp;
    gain = frozen ? 0.0f : kFixedGain;

    for (auto& channel : combs)
        for (auto& comb : channel)
        {
            comb.setFeedback (roomSize1);
            comb.setDamp (damp1);
        }
}

void revmodel::processChannel (int channel, const float* in, float* out, int32_t numSamples)
{
    auto& channelCombs = combs[size_t (channel)];
    auto& channelAllpasses = allpasses[size_t (channel)];
    for (int32_t i = 0; i < numSamples; ++i)
    {
        // Read before out[i] is written, which is what lets both point to the same buffer.
        const float x = in[i] * gain;
        float y = 0.0f;
        for (auto& comb : channelCombs)
            y += comb.process (x);
        for (auto& allpass : channelAllpasses)
            y = allpass.process (y);
        out[i] = y * wet1;
    }
}

void revmodel::processReplace (float** in, float** out, int32_t numChannels, int32_t numSamples)
{
    // Any count other than 2 runs the left network alone; with three channels, out[1] and out[2]
    // are not written.
    const int channels = numChannels == 2 ? 2 : 1;
    if (! sized)
    {
        // No line has a length yet (or the rate gave none): nothing to read, so nothing to hear.
        for (int c = 0; c < channels; ++c)
            std::fill (out[c], out[c] + std::max (numSamples, int32_t (0)), 0.0f);
        return;
    }
    processChannel (kLeft, in[0], out[0], numSamples);
    if (channels == 2)
        processChannel (kRight, in[1], out[1], numSamples);
}

void revmodel::processChannels (float** in, float** out, int32_t numSamples)
{
    processReplace (in, out, 1, numSamples);
}
} // namespace DSPLib
