#pragma once

#include "GateBandSplit.h"
#include "framework/FxCommon.h"
#include "framework/GateBandDetector.h"

#include <array>

namespace DSPLib
{
/** The three band gains of one sample. */
struct GateGains
{
    float high;
    float mid;
    float low;
};

/** Base of the three-band noise gates: a key signal is split at 300 Hz and 1 kHz by two one-pole
    low-passes, one GateBandDetector per band turns its band into a gain, and the gated signal, split
    the same way by the class's own Split (one-pole or second-order), is put together again with
    each band times its gain. With every gain at 1 the output is the input.

    The key is the block's auxiliary input (the stage's dry signal) for the classes that say so,
    else the input itself; a block without auxiliary channels keys from the input in any case.
    reset (also the gate's own answer to a non-finite input or key sample) clears every split and
    closes every band. One instance per channel. */
template <class Split>
class ThreeBandGate : public FxCommon
{
public:
    enum Band
    {
        kHigh,
        kMid,
        kLow,
        kNumBands
    };

    enum class Key
    {
        auxiliary,
        input
    };

    /** Audio thread (override of the whole block: the key may be the auxiliary input). */
    void process (ProcessBlock& block) override;
    /** Not while processing: redesigns both splits, then applies every parameter again. */
    void onSampleRateChanged() override;
    /** Audio thread (or not processing). */
    void reset() override;

    /** Audio thread (tests): one band's gain computer. */
    const GateBandDetector& getDetector (int band) const { return detectors[size_t (band)]; }

    /** The gates' knob taper: 0.37623838 x + 0.31467932 x² + 0.16335705 x³ + 0.1445363 x⁴. */
    static float taper (float x);
    /** The pedal gates' linear threshold for a knob x: 0.0001 + 0.0024 T(x), −80 dBFS at 0 up to
        about −52 dBFS at 1. */
    static float pedalThreshold (float x);

protected:
    /** Not while processing; the derived constructor applies its defaults. */
    ThreeBandGate (ParameterTable table, Key key);

    /** Audio thread: every band opens at this linear amplitude. */
    void setThreshold (float linear);
    /** Audio thread: opening corners from a speed knob x: 130x + 15, 70x + 7 and 20x + 2 Hz (high,
        mid, low); the low bands move more slowly, so a low note's cycles do not chop the gain. */
    void setOpenSpeed (float knob);
    /** Audio thread: opening corners in Hz, high, mid, low. */
    void setOpenCorners (double highHz, double midHz, double lowHz);
    /** Audio thread: every band closes with its own corner towards floorGain. */
    void setClosing (double hz, float floorGain);

    /** Audio thread: the three gains for one key sample. */
    GateGains detect (float key)
    {
        const GateSplitSample k = keySplit.split (key);
        return { detectors[kHigh].step (key - k.below1000), detectors[kMid].step (k.below1000 - k.below300),
                 detectors[kLow].step (k.below300) };
    }

    /** Audio thread: one block of the gate. The default sums the three gated bands; a class with
        another output path overrides it. in, key and out may share memory in any combination. */
    virtual void gateBlock (const float* in, const float* key, float* out, int32_t numSamples);
    /** Audio thread: whether the class's own state beyond the splits is finite. */
    virtual bool ownStateIsFinite() const { return true; }

    Split signalSplit;

private:
    /** A non-finite key leaves the detector split non-finite (and the gate open) while the
        output stays finite, so the state itself is checked too. */
    bool holdsNonFinite (const float* out, int32_t numSamples) const;

    const Key keySource;
    OnePoleBandSplit keySplit;
    std::array<GateBandDetector, kNumBands> detectors;
};

extern template class ThreeBandGate<OnePoleBandSplit>;
extern template class ThreeBandGate<BiQuadBandSplit>;
} // namespace DSPLib
