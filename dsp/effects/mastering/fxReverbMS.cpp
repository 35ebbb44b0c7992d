/*
 * Builds a reverb for one channel: the pre-delayed input feeds an early-reflection line and a
 * reverb core side by side, and their mix is filtered, scaled and added to the dry signal.
 * Parameter writes set the levels and filters directly, while size, damping and mode are kept as
 * members and combined in updateCore. The audio path raises two peak values that readData takes
 * and resets from another thread. Gains and filter designs are worked out when a parameter is
 * applied, not per sample.
 */
#include "fxReverbMS.h"

#include "framework/SampleRate.h"
#include "framework/TraceSink.h"

#include <cmath>
#include <cstring>

namespace DSPLib
{
namespace
{
    constexpr double kEarlyFeedback = 0.3;
    constexpr float kTailLevel = 0.7f;
    constexpr float kCutQ = 3.0f;
    /** The cuts' design gain argument. */
    constexpr float kCutGainDb = 1.0f;

    // This conversion and the next serve both the displayed text and applyParameter, so changing
    // one changes the sound as well; percent is for display only.
    float preDelayMs (float x) { return 100.0f * x; }
    float earlyLevelDb (float x) { return 36.0f * x - 30.0f; }
    float percent (float x) { return x * 100.0f; }
} // namespace

// Rows are matched to the Parameter enum by position, so both must keep the same order.
const ParameterSpec fxReverbMS::kParameters[kNumParameters] {
    knob (0.0f, numberText (L"%1.0f", preDelayMs, L"ms")), // kPreDelay: 0 to 100 ms
    knob (0.0f), // kDamping: within the mode's range, reversed
    knob (0.83f, numberText (L"%1.1f", earlyLevelDb, L"dB")), // kEarlyLevel: -30 to +6 dB
    knob (0.5f), // kSize: within the mode's range
    knob (0.5f, numberText (L"%1.0f%%", percent)), // kDry
    knob (0.5f, numberText (L"%1.0f%%", percent)), // kWet
    knob (0.0f), // kSpare6
    knob (0.0f), // kDryOff
    knob (0.002f), // kMode: n × 0.001, modes 0 to 2
    ranged (1.0f, kMaxCutHz, 22.0f), // kLowCut, Hz
    ranged (1.0f, kMaxCutHz, 22000.0f), // kHighCut, Hz
    storedOnly (1.0f), // kSpare11
    storedOnly (0.0f), // kDryMeter
    storedOnly (0.0f), // kWetMeter
};

// Each row gives the size range, damping range, wet gain, early shelf and tail shelf, in the order
// of the Mode struct.
const fxReverbMS::Mode fxReverbMS::kModes[3] {
    { 0.3f, 0.7f, 0.65f, 0.95f, 1.5f, { -12.5f, 1500.0f, 2.0f }, { -6.0f, 4500.0f, 2.0f } },
    { 0.6f, 0.85f, 0.6f, 0.95f, 1.8f, { -12.5f, 1424.0f, 1.0f }, { -4.0f, 4500.0f, 1.0f } },
    { 0.8f, 0.96f, 0.5f, 0.95f, 2.1f, { -12.5f, 1424.0f, 2.0f }, { -1.5f, 6000.0f, 2.0f } },
};

fxReverbMS::fxReverbMS() : FxCommon (kParameters)
{
    traceSetParameter ("fxReverbMS setParameter >> index:%d, newValue:%f\n");
    TraceSink::instance().write ("fxReverbMS fxReverbMS >> \n");
    // Runs before the defaults, so that the core's lines have their lengths when the parameters
    // are applied.
    onSampleRateChanged();
    applyDefaults();
}

void fxReverbMS::onSampleRateChanged()
{
    TraceSink::instance().write ("fxReverbMS onSampleRateChanged >> %f\n", double (getSampleRate()));
    earlyLine.clear();
    core.setBufferLengths (int32_t (getSampleRate()));
    // The pre-delay in samples, the shelves and both cuts all depend on the rate and are derived
    // again here.
    applyAllParameters();
}

void fxReverbMS::reset()
{
    preDelay.clear();
    earlyLine.clear();
    core.reset();
    for (FiltBiQuad* filter : { &earlyShelf, &tailShelf, &highCut, &lowCut })
        filter->reset();
}

void fxReverbMS::powerOn (bool on)
{
    TraceSink::instance().write ("fxReverbMS::powerOn %d\n", int (on));
    FxCommon::powerOn (on);
}

// Works from the stored mode, size and damping, so it can be called after any of them changes.
void fxReverbMS::updateCore()
{
    const Mode& m = kModes[mode];
    core.setRoomSize (reverbkit::roomSizeWithin (m.sizeMin, m.sizeMax, size));
    // The damping knob runs backwards: in mode 0, 0 gives 0.65 + 1 × 0.3 = 0.95 and 1 gives 0.65.
    reverbkit::loadCore (core, m.dampingMin + (1.0f - damping) * (m.dampingMax - m.dampingMin), m.wetGain);
}

// newMode must be 0 to 2, as it indexes kModes unchecked; applyParameter tests it first.
void fxReverbMS::applyMode (int32_t newMode)
{
    mode = newMode;
    const Mode& m = kModes[mode];
    m.earlyShelf.designHighShelf (earlyShelf, getSampleRate());
    m.tailShelf.designHighShelf (tailShelf, getSampleRate());
    updateCore();
}

void fxReverbMS::applyParameter (int32_t index, float value)
{
    const float rate = getSampleRate();
    switch (index)
    {
        // From milliseconds to samples: 0.5 is 50 ms, or 2400 samples at 48000 Hz.
        case kPreDelay: preDelay.setTarget (preDelayMs (value) / 1000.0f * rate); break;
        case kDamping:
            damping = value;
            updateCore();
            break;
        // From decibels to a linear factor: the default 0.83 is -0.12 dB, about 0.986.
        case kEarlyLevel: earlyGain = std::pow (10.0f, earlyLevelDb (value) / 20.0f); break;
        case kSize:
            size = value;
            updateCore();
            break;
        case kDry: dryLevel = value; break;
        case kWet: wetLevel = value; break;
        case kDryOff: dryOff = value > 0.5f; break;
        case kMode:
        {
            // 0.002 becomes 2. A result outside 0 to 2 leaves the current mode in force, though
            // the second trace still prints it.
            const auto chosen = int32_t (1000.0f * value);
            TraceSink::instance().write ("kMode:%f, mode:%d\n", double (value), mode);
            if (chosen >= 0 && chosen < 3)
                applyMode (chosen);
            TraceSink::instance().write ("kMode:%f, mode:%d\n", double (value), chosen);
            break;
        }
        // Both cuts stay below Nyquist at every rate (a 22 kHz cut is unstable at 32 kHz).
        case kLowCut: lowCut.setHighpass (kCutGainDb, belowNyquist (value, rate), kCutQ, rate); break;
        case kHighCut: highCut.setLowpass (kCutGainDb, belowNyquist (value, rate), kCutQ, rate); break;
        default: break;
    }
}

void fxReverbMS::process (ProcessBlock& block)
{
    processBlockWithPower (block, [this] (const ProcessBlock& part) {
        if (part.numChannels < 1)
            return;
        // The work buffers hold kChunkSize samples, so longer blocks are split. Only channel 0
        // gets the reverb.
        reverbkit::forEachChunk (part.numSamples, [&] (int32_t offset, int32_t n) {
            processChunk (part.in[0] + offset, part.out[0] + offset, n);
        });
        reverbkit::passThrough (part, 1);
    });
}

void fxReverbMS::processChunk (const float* in, float* out, int32_t n)
{
    // The dry signal is saved first because the core writes its tail into out, which may share the
    // input's buffer.
    std::copy (in, in + n, dry.begin());
    preDelay.process (dry.data(), delayed.data(), n);
    for (int32_t i = 0; i < n; ++i)
        early[size_t (i)] = earlyLine.tick (delayed[size_t (i)], kEarlyFeedback);
    earlyShelf.process (early.data(), early.data(), uint32_t (n));

    float* delayedChannel = delayed.data();
    // The core reads the pre-delayed signal, not the early reflections; the two paths meet only in
    // the mix below.
    core.processReplace (&delayedChannel, &out, 1, n);
    tailShelf.processHighPrecision (out, out, uint32_t (n));
    for (int32_t i = 0; i < n; ++i)
        out[i] = (early[size_t (i)] * earlyGain + kTailLevel * out[i]) * wetLevel;
    // The cuts run before the dry signal is added, so they shape the reverb alone.
    highCut.process (out, out, uint32_t (n));
    lowCut.process (out, out, uint32_t (n));

    float wetMax = 0.0f, dryMax = 0.0f;
    for (int32_t i = 0; i < n; ++i)
    {
        // The wet peak is taken before the dry sample is added. The dry peak follows the dry level
        // even while dryOff keeps that signal out of the output.
        wetMax = std::fmax (wetMax, std::fabs (out[i]));
        const float d = dry[size_t (i)] * dryLevel;
        dryMax = std::fmax (dryMax, std::fabs (d));
        if (! dryOff)
            out[i] += d;
    }
    raisePeak (wetPeak, wetMax);
    raisePeak (dryPeak, dryMax);
}

void fxReverbMS::raisePeak (std::atomic<float>& peak, float value)
{
    float current = peak.load (std::memory_order_relaxed);
    // A failed exchange reloads current, so the test repeats against the new value. This matters
    // when readData resets the peak in between: the block's maximum is then stored against 0 and
    // not lost.
    while (value > current && ! peak.compare_exchange_weak (current, value, std::memory_order_relaxed))
    {
    }
}

bool fxReverbMS::readData (int32_t id, void* destination, int32_t size)
{
    if (destination == nullptr || size < int32_t (sizeof (float)) || (id != kDryMeter && id != kWetMeter))
        return false;
    // Reached only for an accepted request, so a refused read leaves the peak standing. A peak of
    // 0.5 reads as about -6 dB, and 0 as minus infinity.
    const float peak = (id == kDryMeter ? dryPeak : wetPeak).exchange (0.0f, std::memory_order_relaxed);
    const float value = 20.0f * std::log10 (peak);
    std::memcpy (destination, &value, sizeof (float));
    return true;
}

int32_t fxReverbMS::readDataSize (int32_t id)
{
    return id == kDryMeter || id == kWetMeter ? int32_t (sizeof (float)) : 0;
}
} // namespace DSPLib
