/*
 * Runs a table of bands in series on channel 0, then the subclass's own stages, then the output
 * gain. The base constructor designs no band; that happens when parameters are applied.
 */
#include "GraphicEq.h"

#include "effects/designer/BiQuadCascade.h"

namespace DSPLib
{
std::wstring GraphicEq::bandGainText (float x)
{
    return graphicGainText (knobDb (x, kBandSpanDb));
}

void GraphicEq::onSampleRateChanged()
{
    applyAllParameters();
}

void GraphicEq::reset()
{
    for (FiltBiQuad& section : sections)
        section.reset();
    resetAfterBands();
}

bool GraphicEq::applyBaseParameter (int32_t index, float value)
{
    if (index >= 0 && index < numBands)
    {
        designBand (sections[size_t (index)], bandTable[index], knobDb (value, kBandSpanDb), getSampleRate());
        return true;
    }
    // Without a level knob this index is refused, which leaves it free for a subclass's first own
    // parameter.
    if (index == numBands && levelSpanDb > 0.0f)
    {
        outputGain = dbToGain (knobDb (value, levelSpanDb));
        return true;
    }
    return false;
}

void GraphicEq::processChannels (float** in, float** out, int32_t numSamples)
{
    processWithPower (in, out, numSamples, 1, [this] (float** in, float** out, int32_t n) {
        const auto count = uint32_t (n);
        BiQuadCascade::process (sections.data(), size_t (numBands), nullptr, in[0], out[0], count);
        processAfterBands (out[0], count);
        // Unity is skipped, since multiplying by it changes nothing.
        if (outputGain != 1.0f)
            for (uint32_t i = 0; i < count; ++i)
                out[0][i] *= outputGain;
    });
}
} // namespace DSPLib
