/*
 * Maps knob values to engine units and runs the stereo engine on the first two channels, copying
 * the others through. Pans, inversion flags and the split frequency are also kept here, because
 * the engine takes the pairs together and the split must be designed again when the rate changes.
 * A power switch only leaves a request, which the next block carries out before processing.
 */
#include "fxStereoImaging.h"

#include "framework/FormatText.h"
#include "framework/TraceSink.h"

#include <algorithm>
#include <cstring>

namespace DSPLib
{
namespace
{
    float panOf (float x) { return 2.0f * x - 1.0f; }
    // Strictly above the middle: exactly 0.5 is off.
    bool isOn (float x) { return x > 0.5f; }
} // namespace

fxStereoImaging::fxStereoImaging() : WholeBlockFx (kParameters)
{
    traceSetParameter ("StereoImaging setParameter >> index:%d, Value:%f\n");
    applyDefaults();
}

// x = 0.25 gives a pan of −0.5, shown as 50.0L.
std::wstring fxStereoImaging::leftPanText (float x)
{
    const float pan = panOf (x);
    return pan <= 0.0f ? formatText (L"%1.1fL", double (pan * -100.0f)) : formatText (L"%1.1fR", double (pan * 100.0f));
}

std::wstring fxStereoImaging::rightPanText (float x)
{
    const float pan = panOf (x);
    return pan < 0.0f ? formatText (L"%1.1fL", double (pan * -100.0f)) : formatText (L"%1.1fR", double (pan * 100.0f));
}

void fxStereoImaging::powerOn (bool on)
{
    TraceSink::instance().write ("fxStereoImaging::powerOn %d\n", int (on));
    FxCommon::powerOn (on);
    // Relaxed order is enough, as the flag publishes no other data.
    clearPending.store (true, std::memory_order_relaxed);
}

void fxStereoImaging::onSampleRateChanged()
{
    engine.setBassMonoFrequency (splitHz, getSampleRate());
}

void fxStereoImaging::reset()
{
    engine.reset();
}

void fxStereoImaging::applyParameter (int32_t index, float value)
{
    switch (index)
    {
        case kBassMonoFrequency:
            // A knob at 0 shows 1 Hz but splits at 15 Hz, so the split is never turned off from
            // here; 0.1 gives 43.9 Hz.
            splitHz = std::max (displayedBassHz (value), kMinSplitHz);
            engine.setBassMonoFrequency (splitHz, getSampleRate());
            break;
        case kWidth: engine.setStereoWidth (value); break;
        case kLeftPan:
        case kRightPan:
            (index == kLeftPan ? leftPan : rightPan) = panOf (value);
            // The engine takes both pans at once, so the unchanged one is sent from its stored
            // copy.
            engine.setPan (leftPan, rightPan);
            break;
        case kSwap: engine.setSwapChannels (isOn (value)); break;
        case kMono: engine.setMonoStereo (isOn (value)); break;
        case kInvertLeft:
            invertLeft = isOn (value);
            engine.setPhaseInversion (invertLeft, invertRight);
            // The right flag is taken again from its stored value and both are set once more.
            invertRight = isOn (getParameter (kInvertRight));
            engine.setPhaseInversion (invertLeft, invertRight);
            break;
        case kInvertRight:
            invertRight = isOn (value);
            engine.setPhaseInversion (invertLeft, invertRight);
            break;
        default: break;
    }
}

void fxStereoImaging::processWholeBlock (const ProcessBlock& block)
{
    // The exchange reads and clears the flag in one step, so a request arriving meanwhile is kept
    // for the next block.
    if (clearPending.exchange (false, std::memory_order_relaxed))
        engine.reset();
    const auto n = uint32_t (std::max (block.numSamples, 0));
    if (block.numChannels >= 2)
        engine.process (block.in, block.out, n);
    // Starts at 2 after the engine has run, or at 0 so that a lone channel is still copied.
    for (int32_t c = block.numChannels >= 2 ? 2 : 0; c < block.numChannels; ++c)
        if (block.in[c] != block.out[c])
            std::memmove (block.out[c], block.in[c], sizeof (float) * n);
}
} // namespace DSPLib
