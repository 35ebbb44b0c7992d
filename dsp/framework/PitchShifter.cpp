#include "PitchShifter.h"

#include "FlushDenormals.h"
#include "SampleRate.h"

#include <SoundTouch.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace DSPLib
{
namespace
{
    // Long enough for every buffer in the pipeline to have met its largest fill at any rate:
    // several sequences of the time-stretch plus the resampler's history.
    constexpr double kWarmUpSeconds = 0.5;
    // The most the stretch may hold ready, in seconds of output. Every pitch change moves the
    // latency (the stretch already holds audio timed for the previous pitch), so a pitch that keeps
    // wandering would let the backlog, and the buffers, grow without end: above this the oldest
    // stretched audio is dropped. A glide across the whole range stays well below it.
    constexpr double kMostHeldSeconds = 0.3;
    // Frames past the last one read that the cubic interpolator looks at, and slack for rounding.
    constexpr int32_t kSlackFrames = 8;
    // Q of the two sections of a fourth-order Butterworth lowpass.
    constexpr float kButterworthQ[2] { 0.5411961f, 1.3065630f };

    /** The distribution's SoundTouch library is built for fast math, and loading it switches the
        loading thread to flush denormals (its start-up code sets the flush bits), which would change
        every calculation of the program, not only the shifter's. The library's start-up code runs
        before this program's static objects, so this one gives the thread its default mode back:
        denormals are kept unless a ScopedFlushDenormals asks otherwise. */
    struct DefaultFloatingPointMode
    {
        DefaultFloatingPointMode()
        {
#if defined(__SSE__) || defined(_M_X64)
            _mm_setcsr (_mm_getcsr() & ~ScopedFlushDenormals::kFlushBits);
#endif
        }
    };
    const DefaultFloatingPointMode defaultFloatingPointMode;

    /** Catmull-Rom interpolation between b and c at t in [0, 1). */
    inline float cubic (float a, float b, float c, float d, float t)
    {
        return b + 0.5f * t * (c - a + t * (2.0f * a - 5.0f * b + 4.0f * c - d + t * (3.0f * (b - c) + d - a)));
    }
} // namespace

void PitchShifter::BandLimit::design (float cutoff, float sampleRate)
{
    for (size_t k = 0; k < sections.size(); ++k)
        sections[k].setLowpass (0.0f, belowNyquist (cutoff, sampleRate), kButterworthQ[k % 2], sampleRate);
}

float PitchShifter::BandLimit::tick (int32_t channel, float x)
{
    const size_t first = size_t (channel) * 2;
    return sections[first + 1].tick (sections[first].tick (x));
}

void PitchShifter::BandLimit::reset()
{
    for (auto& section : sections)
        section.reset();
}

PitchShifter::PitchShifter() : shifter (std::make_unique<soundtouch::SoundTouch>()) {}

PitchShifter::~PitchShifter() = default;

void PitchShifter::prepare (float sampleRate, int32_t numChannels, double pitchOctaves, int32_t maxBlock,
                            const Settings& newSettings)
{
    prepare (sampleRate, numChannels, pitchOctaves, maxBlock, newSettings, Range {});
}

void PitchShifter::prepare (float sampleRate, int32_t numChannels, double pitchOctaves, int32_t maxBlock,
                            const Settings& newSettings, Range newRange)
{
    prepared = false;
    settings = newSettings;
    rate = std::max (float (uint (std::max (sampleRate, 1.0f))), 1.0f);
    maxFrames = std::max (maxBlock, int32_t (1));
    channels = std::clamp (numChannels, int32_t (1), int32_t (SOUNDTOUCH_MAX_CHANNELS));
    range.lowestOctaves = std::min ({ newRange.lowestOctaves, newRange.highestOctaves, pitchOctaves });
    range.highestOctaves = std::max ({ newRange.lowestOctaves, newRange.highestOctaves, pitchOctaves });

    // SoundTouch only stretches the time: its own resampler stays at rate 1 and needs no filter.
    shifter->setSetting (SETTING_USE_AA_FILTER, 0);
    shifter->setSetting (SETTING_USE_QUICKSEEK, settings.quickSeek ? 1 : 0);
    shifter->setSetting (SETTING_SEQUENCE_MS, settings.sequenceMs);
    shifter->setSetting (SETTING_SEEKWINDOW_MS, settings.seekWindowMs);
    shifter->setSetting (SETTING_OVERLAP_MS, settings.overlapMs);
    shifter->setSampleRate (uint (rate));
    shifter->setChannels (uint (channels));
    shifter->setRate (1.0);
    shifter->setPitch (1.0);

    capacityFrames = int32_t (std::ceil (double (maxFrames) * std::exp2 (range.highestOctaves))) + kSlackFrames;
    stretched.assign (size_t (capacityFrames) * size_t (channels), 0.0f);
    beforeResampling.sections.assign (size_t (channels) * 2, FiltBiQuad());
    afterResampling.sections.assign (size_t (channels) * 2, FiltBiQuad());
    prepared = true;

    std::vector<float> silence (size_t (maxFrames) * size_t (channels), 0.0f);
    const auto warmUpFrames = int64_t (double (rate) * kWarmUpSeconds) + 4 * int64_t (maxFrames);
    // Both ends of the range, or the one pitch of a fixed shifter.
    const double pitches[] { range.lowestOctaves, range.highestOctaves };
    const size_t passes = range.lowestOctaves == range.highestOctaves ? 1 : 2;
    for (size_t pass = 0; pass < passes; ++pass)
    {
        const double pitch = pitches[pass];
        setOctaves (pitch);
        // First unread, so that the output buffer grows past the most the stretch may hold.
        for (int64_t done = 0; done < warmUpFrames; done += maxFrames)
            shifter->putSamples (silence.data(), uint (maxFrames));
        for (int64_t done = 0; done < warmUpFrames; done += maxFrames)
            process (silence.data(), maxFrames);
    }
    setOctaves (pitchOctaves);
    clear();
}

void PitchShifter::setOctaves (double newOctaves)
{
    if (! std::isfinite (newOctaves))
        return;
    octaves = std::clamp (newOctaves, range.lowestOctaves, range.highestOctaves);
    applyRatio();
}

void PitchShifter::applyRatio()
{
    ratio = std::exp2 (octaves);
    // A tempo change only moves the stretch's indices; a pitch change would design a filter.
    shifter->setTempo (1.0 / ratio);
    beforeResampling.design (0.45f * rate / float (std::max (ratio, 1.0)), rate);
    afterResampling.design (0.45f * rate * float (std::min (ratio, 1.0)), rate);
}

int32_t PitchShifter::resampleInto (float* out, int32_t wanted)
{
    int32_t produced = 0;
    for (; produced < wanted; ++produced)
    {
        const auto index = int32_t (readPosition);
        if (index + 2 >= heldFrames)
            break;
        const auto t = float (readPosition - double (index));
        const float* x = stretched.data() + size_t (index - 1) * size_t (channels);
        float* y = out + size_t (produced) * size_t (channels);
        for (int32_t c = 0; c < channels; ++c)
        {
            const float value = cubic (x[c], x[c + channels], x[c + 2 * channels], x[c + 3 * channels], t);
            y[c] = settings.antiAliasFilter ? afterResampling.tick (c, value) : value;
        }
        readPosition += ratio;
    }
    // Keeps the one frame before the read position that the interpolator still needs.
    const int32_t drop = std::min (int32_t (readPosition) - 1, heldFrames);
    if (drop > 0)
    {
        std::memmove (stretched.data(), stretched.data() + size_t (drop) * size_t (channels),
                      size_t (heldFrames - drop) * size_t (channels) * sizeof (float));
        heldFrames -= drop;
        readPosition -= double (drop);
    }
    return produced;
}

int32_t PitchShifter::process (float* frames, int32_t numFrames)
{
    if (! prepared || numFrames <= 0)
        return 0;
    int32_t received = 0;
    // Larger blocks than the warm-up met would grow the buffers: they go through in pieces.
    for (int32_t offset = 0; offset < numFrames; offset += maxFrames)
    {
        const int32_t n = std::min (maxFrames, numFrames - offset);
        shifter->putSamples (frames + size_t (offset) * size_t (channels), uint (n));
        const auto mostHeld = uint (kMostHeldSeconds * double (rate) * ratio);
        if (shifter->numSamples() > mostHeld)
            shifter->receiveSamples (shifter->numSamples() - mostHeld);
        // The stretched frames the next n output frames read, as far as the stretch has them.
        const double lastRead = readPosition + double (n - 1) * ratio + 2.0;
        const int32_t wanted = std::clamp (int32_t (std::ceil (lastRead)) + 1 - heldFrames, int32_t (0),
                                           capacityFrames - heldFrames);
        float* fresh = stretched.data() + size_t (heldFrames) * size_t (channels);
        const auto got = int32_t (shifter->receiveSamples (fresh, uint (wanted)));
        if (settings.antiAliasFilter)
            for (int32_t i = 0; i < got; ++i)
                for (int32_t c = 0; c < channels; ++c)
                    fresh[i * channels + c] = beforeResampling.tick (c, fresh[i * channels + c]);
        heldFrames += got;
        // What came back goes right after what came back before: never past this piece's end.
        received += resampleInto (frames + size_t (received) * size_t (channels), n);
    }
    return received;
}

void PitchShifter::clear()
{
    shifter->clear();
    std::fill (stretched.begin(), stretched.end(), 0.0f);
    heldFrames = 1;
    readPosition = 1.0;
    beforeResampling.reset();
    afterResampling.reset();
}
} // namespace DSPLib
