#include "PitchShifter.h"

#include "FlushDenormals.h"

#include <SoundTouch.h>

#include <algorithm>
#include <vector>

namespace DSPLib
{
namespace
{
    // Long enough for every buffer in the pipeline to have met its largest fill at any rate:
    // several sequences of the time-stretch plus the resampler's history.
    constexpr double kWarmUpSeconds = 0.5;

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
} // namespace

PitchShifter::PitchShifter() : shifter (std::make_unique<soundtouch::SoundTouch>()) {}

PitchShifter::~PitchShifter() = default;

void PitchShifter::prepare (float sampleRate, int32_t channels, double octaves, int32_t maxBlock, const Settings& settings)
{
    prepared = false;
    maxFrames = std::max (maxBlock, int32_t (1));
    channels = std::max (channels, int32_t (1));
    shifter->setSetting (SETTING_USE_AA_FILTER, settings.antiAliasFilter ? 1 : 0);
    shifter->setSetting (SETTING_USE_QUICKSEEK, settings.quickSeek ? 1 : 0);
    shifter->setSetting (SETTING_SEQUENCE_MS, settings.sequenceMs);
    shifter->setSetting (SETTING_SEEKWINDOW_MS, settings.seekWindowMs);
    shifter->setSetting (SETTING_OVERLAP_MS, settings.overlapMs);
    shifter->setSampleRate (uint (std::max (sampleRate, 1.0f)));
    shifter->setChannels (uint (channels));
    shifter->setRate (1.0);
    shifter->setPitchOctaves (octaves);

    std::vector<float> silence (size_t (maxFrames) * size_t (channels), 0.0f);
    const auto warmUpFrames = int64_t (double (sampleRate) * kWarmUpSeconds);
    for (int64_t done = 0; done < warmUpFrames; done += maxFrames)
    {
        shifter->putSamples (silence.data(), uint (maxFrames));
        shifter->receiveSamples (silence.data(), uint (maxFrames));
    }
    shifter->clear();
    prepared = true;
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
        const int32_t channels = int32_t (shifter->numChannels());
        float* piece = frames + size_t (offset) * size_t (channels);
        shifter->putSamples (piece, uint (n));
        received += int32_t (shifter->receiveSamples (piece, uint (n)));
    }
    return received;
}

void PitchShifter::clear()
{
    shifter->clear();
}
} // namespace DSPLib
