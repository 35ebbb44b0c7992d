/*
 * Feeds a mains switch and a depth knob to one comb and runs a single channel through it.
 */
#include "fxHumReduct.h"

namespace DSPLib
{
fxHumReduct::fxHumReduct() : FxCommon (kParameters)
{
    onSampleRateChanged();
    applyDefaults();
}

void fxHumReduct::onSampleRateChanged()
{
    // Has to precede the parameters: it sizes the history, whose length setMains needs to cap the
    // period.
    comb.prepare (getSampleRate(), mainsHzFor (getParameter (kMains)));
    applyAllParameters();
}

void fxHumReduct::applyParameter (int32_t index, float x)
{
    if (index == kMains)
        comb.setMains (mainsHzFor (x));
    else if (index == kDepth)
        comb.setDepth (float (0.6 * double (x)));
}

void fxHumReduct::processChannels (float** in, float** out, int32_t numSamples)
{
    processWithPower (in, out, numSamples, 1, [&] (float** in, float** out, int32_t numSamples) {
        comb.process (in[0], out[0], uint32_t (numSamples));
    });
}
} // namespace DSPLib
