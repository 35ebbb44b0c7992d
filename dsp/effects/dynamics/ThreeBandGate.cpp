/*
 * Gates a signal in three bands: each key sample yields three gains, which weight the bands of the
 * input sample at the same index before they are summed. Key and signal have separate splits, so
 * their filter states never mix. Corners depend on the sample rate, so a derived class has to set
 * them from applyParameter, which a rate change runs again.
 */
#include "ThreeBandGate.h"

#include <cmath>

namespace DSPLib
{
template <class Split>
ThreeBandGate<Split>::ThreeBandGate (ParameterTable table, Key key) : FxCommon (table), keySource (key)
{
    // The parameters are left to the derived constructor, because a virtual call made here would
    // not reach its applyParameter.
    keySplit.design (getSampleRate());
    signalSplit.design (getSampleRate());
}

template <class Split>
float ThreeBandGate<Split>::taper (float x)
{
    // Knob 0.5 gives about 0.296 and knob 1 about 0.9988, so the lower half of the travel has the
    // finer control.
    return 0.37623838f * x + 0.31467932f * x * x + 0.16335705f * x * x * x + 0.1445363f * x * x * x * x;
}

template <class Split>
float ThreeBandGate<Split>::pedalThreshold (float x)
{
    return float (0.0001 + 0.0024 * double (taper (x)));
}

template <class Split>
void ThreeBandGate<Split>::onSampleRateChanged()
{
    keySplit.design (getSampleRate());
    signalSplit.design (getSampleRate());
    applyAllParameters();
}

template <class Split>
void ThreeBandGate<Split>::reset()
{
    keySplit.reset();
    signalSplit.reset();
    for (auto& detector : detectors)
        detector.reset();
}

template <class Split>
void ThreeBandGate<Split>::setThreshold (float linear)
{
    for (auto& detector : detectors)
        detector.setThreshold (linear);
}

template <class Split>
void ThreeBandGate<Split>::setOpenSpeed (float knob)
{
    const double x = knob;
    // Knob 0.5 gives 80, 42 and 12 Hz.
    setOpenCorners (130.0 * x + 15.0, 70.0 * x + 7.0, 20.0 * x + 2.0);
}

template <class Split>
void ThreeBandGate<Split>::setOpenCorners (double highHz, double midHz, double lowHz)
{
    detectors[kHigh].setCornerFrequency (highHz, getSampleRate());
    detectors[kMid].setCornerFrequency (midHz, getSampleRate());
    detectors[kLow].setCornerFrequency (lowHz, getSampleRate());
}

template <class Split>
void ThreeBandGate<Split>::setClosing (double hz, float floorGain)
{
    for (auto& detector : detectors)
        detector.setClosing (hz, floorGain, getSampleRate());
}

template <class Split>
void ThreeBandGate<Split>::process (ProcessBlock& block)
{
    processBlockWithPower (block, [&] (const ProcessBlock& part) {
        if (part.numChannels < 1)
            return;
        const bool hasAux = part.aux != nullptr && part.aux[0] != nullptr;
        const float* key = keySource == Key::auxiliary && hasAux ? part.aux[0] : part.in[0];
        gateBlock (part.in[0], key, part.out[0], part.numSamples);
    });
    // Checked once per block, after the output is written, so the reset takes effect from the next
    // block.
    if (block.numChannels >= 1 && holdsNonFinite (block.out[0], block.numSamples))
        reset();
}

template <class Split>
void ThreeBandGate<Split>::gateBlock (const float* in, const float* key, float* out, int32_t numSamples)
{
    // Sample by sample, so input, key and output may share memory in any combination.
    for (int32_t i = 0; i < numSamples; ++i)
    {
        const GateGains g = detect (key[i]);
        const float x = in[i];
        const GateSplitSample s = signalSplit.split (x);
        // The differences add up to x again: x = 1 with low-pass values 0.6 and 0.2 splits into
        // 0.4 high, 0.4 mid and 0.2 low.
        out[i] = (x - s.below1000) * g.high + (s.below1000 - s.below300) * g.mid + s.below300 * g.low;
    }
}

template <class Split>
bool ThreeBandGate<Split>::holdsNonFinite (const float* out, int32_t numSamples) const
{
    // Recursive filters hold on to a non-finite value, so their state and the last sample stand in
    // for a scan of the block; the size test avoids index -1.
    return ! keySplit.isFinite() || ! signalSplit.isFinite() || ! ownStateIsFinite()
        || (numSamples > 0 && ! std::isfinite (out[numSamples - 1]));
}

// The member bodies are visible only in this source file, so a further Split type needs its own
// instantiation here to link.
template class ThreeBandGate<OnePoleBandSplit>;
template class ThreeBandGate<BiQuadBandSplit>;
} // namespace DSPLib
