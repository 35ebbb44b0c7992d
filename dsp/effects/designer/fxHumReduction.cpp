#include "fxHumReduction.h"

#include "framework/SampleRate.h"

#include <algorithm>

namespace DSPLib
{
fxHumReduction::fxHumReduction() : FxCommon (kParameters)
{
    onSampleRateChanged();
    applyDefaults();
}

void fxHumReduction::onSampleRateChanged()
{
    const float rate = getSampleRate();
    delay = static_cast<int32_t> (rate / kHumHz);
    // The ring must hold the delay and one more sample; half a second does at every real rate.
    ringSize = std::max (static_cast<int32_t> (rate * 0.5f), delay + 1);
    ring.release();
    ring.resize (ringSize);
    readPosition = 0;
    writePosition = delay;
    applyAllParameters();
}

void fxHumReduction::reset()
{
    float* history = ring.getData();
    std::fill (history, history + ringSize, 0.0f);
}

void fxHumReduction::applyParameter (int32_t index, float value)
{
    if (index == kAmount)
        amount = value;
}

void fxHumReduction::processChannels (float** in, float** out, int32_t numSamples)
{
    processWithPower (in, out, numSamples, 1, [&] (float** in, float** out, int32_t numSamples) {
        float* history = ring.getData();
        for (int32_t i = 0; i < numSamples; ++i)
        {
            const float x = in[0][i];
            history[writePosition] = x;
            out[0][i] = x - amount * history[readPosition];
            if (++writePosition == ringSize)
                writePosition = 0;
            if (++readPosition == ringSize)
                readPosition = 0;
        }
    });
}
} // namespace DSPLib
