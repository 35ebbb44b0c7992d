/*
 * Writes the input into one memory and reads it back at multiples of a common spacing, then
 * averages the heads the selector picks. That average is both the echo that is heard and the
 * feedback for the next sample. The glide carries the distance of the farthest head, and the
 * spacing is a third of it.
 */
#include "FxDelayMultiHead.h"

#include "framework/FormatText.h"

namespace DSPLib
{
FxDelayMultiHead::FxDelayMultiHead() : SyncedDelay (kParameters, oneTimeTiming (kTime, kSync))
{
    glide.k = 0.0001f;
    glide.epsilon = 0.00001f;
    onSampleRateChanged();
    applyDefaults();
    // Comes last, once both calls above have set the target.
    glide.settle();
}

std::wstring FxDelayMultiHead::headsText (float value)
{
    const double v = double (value);
    const int position = v >= 0.64 ? 4 : (v >= 0.35 ? 3 : (v >= 0.01 ? 2 : 1));
    return formatText (L"%d", position);
}

void FxDelayMultiHead::onSampleRateChanged()
{
    line.clear();
    // This value goes into the next write, so leaving it would put an old echo into the cleared
    // memory.
    last = 0.0f;
    // The player's settings stay: a host that changes its rate must not reset them.
    applyAllParameters();
}

void FxDelayMultiHead::reset()
{
    line.clear();
    last = 0.0f;
}

float FxDelayMultiHead::targetFor (int32_t, float value)
{
    // The result is the farthest head's time. Unsynced, 0.6 gives 2.9 × 0.6 + 0.1 = 1.84 s, so the
    // heads stand about 613 ms apart.
    const double seconds = isSynced() ? double (noteSeconds (value)) * 3.0 * 0.25 : double (2.9f * value + 0.1f);
    // The farthest head is the whole target: it stays inside the memory.
    return boundedTarget (seconds * double (getSampleRate()));
}

std::wstring FxDelayMultiHead::timeText (int32_t index, float value)
{
    if (timeTextShowsNote())
        return notes.getNoteName (value);
    // Converts back from the bounded target, so the text shows the spacing after any limiting.
    return formatText (L"%1.0fms", double (targetFor (index, value)) / 3.0 / double (getSampleRate()) * 1000.0);
}

void FxDelayMultiHead::applyParameter (int32_t index, float value)
{
    switch (index)
    {
        case kTime: glide.target = targetFor (index, value); break;
        case kFeedback: feedback = value; break;
        case kMix: mix = value; break;
        // The factor stays below 4 so that a value of 1 still gives mode 3, the last one. The stop
        // at 0.63 gives 2.52, hence mode 2.
        case kHeads: mode = int32_t (double (value) * 3.999); break;
        case kSync: reapplyTimes(); break;
        default: break;
    }
}

void FxDelayMultiHead::processChannels (float** in, float** out, int32_t numSamples)
{
    processWithPower (in, out, numSamples, 1, [this] (float** input, float** output, int32_t n) {
        const float* x = input[0];
        float* y = output[0];
        for (int32_t i = 0; i < n; ++i)
        {
            const float d = glide.step();
            // Written before the heads are read, so the feedback is the average from the previous
            // sample.
            line.write (x[i] + feedback * last);
            // Rounding down keeps the third head within the glided distance: 1000 samples give a
            // spacing of 333 and a third head at 999.
            const int32_t spacing = int32_t (double (d) / 3.0);
            const float h1 = line.readWhole (spacing);
            const float h2 = line.readWhole (2 * spacing);
            const float h3 = line.readWhole (3 * spacing);
            switch (mode)
            {
                case 0: last = float (double (h1 + h3) * 0.5); break;
                case 1: last = float (double (h1 + h2) * 0.5); break;
                case 2: last = float (double (h2 + h3) * 0.5); break;
                case 3: last = float (double (h1 + h2 + h3) / 3.0); break;
                default: break;
            }
            y[i] = x[i] + mix * last;
        }
    });
}
} // namespace DSPLib
