/*
 * Carries parameter, power and tempo changes from control threads to the audio thread, and
 * switches an effect on and off without clicks. Setters write atomics and a queue, which the next
 * block drains before its DSP. A powered block then goes through rampInput, the class's own DSP
 * and silenceIfNonFinite; a bypassed one is copied from input to output. Both end in
 * endPoweredBlock, where the output fades run. All fades read one ramp table, which
 * updateSampleRate must size before a block is processed.
 */
#include "FxCommon.h"

#include "TraceSink.h"

#include "SampleRate.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace DSPLib
{
FxCommon::FxCommon (ParameterTable parameterTable) : table (parameterTable), sampleRate (getProcessSampleRate())
{
    // Inside the base constructor this reaches only the empty base hook; the class's own
    // construction calls its onSampleRateChanged afterwards.
    updateSampleRate();
}

FxCommon::~FxCommon() = default;

void FxCommon::setParameter (int32_t index, float value)
{
    // Tracing comes before the checks, so refused writes show up too. The negated comparison makes
    // NaN count as a changed value, because NaN equals nothing.
    if (setParameterTrace != nullptr
        && (setParameterTraceWhen == TraceWhen::everyCall || ! (value == getParameter (index))))
        TraceSink::instance().write (setParameterTrace, index, double (value));
    if (table.count == 0)
    {
        // A class whose count is its own (a decorator showing another's parameters): only the index
        // is checked.
        if (index < 0 || index >= std::min (getNumParameters(), kMaxParameters) || std::isnan (value))
            return;
    }
    else if (! table.contains (index) || index >= kMaxParameters || ! holdToRange (table[index], value))
    {
        return;
    }
    // Stored before queueing: when the queue is full only one bit per index is kept, and the audio
    // thread reads the value back from here. The 64 parameters at most are what let a single
    // uint64_t hold those bits.
    parameterValues[static_cast<size_t> (index)].store (value, std::memory_order_relaxed);
    if (! controlQueue.push ({ index, value }))
        overflowedParameters.fetch_or (uint64_t (1) << index, std::memory_order_release);
    afterParameterQueued (index, value);
}

void FxCommon::traceSetParameter (const char* format, TraceWhen when)
{
    setParameterTrace = format;
    setParameterTraceWhen = when;
    TraceSink::instance().startPrinting();
}

void FxCommon::storeLinkedValue (int32_t index, float value)
{
    if (! table.contains (index) || index >= kMaxParameters || ! holdToRange (table[index], value))
        return;
    parameterValues[static_cast<size_t> (index)].store (value, std::memory_order_relaxed);
}

float FxCommon::getParameter (int32_t index)
{
    if (index < 0 || index >= kMaxParameters)
        return 0.0f;
    return parameterValues[static_cast<size_t> (index)].load (std::memory_order_relaxed);
}

std::wstring FxCommon::getParameterText (int32_t index)
{
    // Without a table row the value is shown times ten with one decimal: 0.5 reads 5.0.
    if (! table.contains (index))
        return formatText (L"%1.1f", getParameter (index) * 10.0f);
    return parameterText (table[index], getParameter (index));
}

std::wstring FxCommon::getParameterName (int32_t index)
{
    if (table.contains (index) && table[index].name != nullptr)
        return table[index].name;
    return formatText (L"%d", index);
}

void FxCommon::applyDefaults()
{
    const int32_t count = std::min (table.count, kMaxParameters);
    // Every default is stored before the first is applied, so an applyParameter that reads other
    // parameters finds their defaults too.
    for (int32_t i = 0; i < count; ++i)
        parameterValues[static_cast<size_t> (i)].store (table[i].defaultValue, std::memory_order_relaxed);
    applyAllParameters();
}

void FxCommon::applyAllParameters()
{
    controlQueue.clear();
    overflowedParameters.store (0, std::memory_order_relaxed);
    const int32_t count = std::min (getNumParameters(), kMaxParameters);
    for (int32_t i = 0; i < count; ++i)
        applyParameter (i, getParameter (i));
}

void FxCommon::copyStateFrom (IFxCommon& source)
{
    for (int32_t i = 0; i < kMaxParameters; ++i)
        parameterValues[static_cast<size_t> (i)].store (source.getParameter (i), std::memory_order_relaxed);
    applyAllParameters();
    setTempo (source.getTempo());
}

void FxCommon::updateSampleRate()
{
    // At 44100 Hz this gives floor(132.3) = 132 samples, and the ramp runs from 0/132 to 131/132,
    // stopping just short of 1.
    fadeLength = std::max (0.0f, std::floor (float (double (sampleRate) * 0.003)));
    const auto length = static_cast<int32_t> (fadeLength);
    fadeCounter = length;
    float* ramp = fadeRamp.resize (length);
    for (int32_t i = 0; float (i) < fadeLength; ++i)
        ramp[i] = float (i) / fadeLength;
    for (FloatBuffer& buffer : rampBuffers)
        buffer.resize (length);

    onSampleRateChanged();
}

void FxCommon::setSampleRate (float rate)
{
    if (! std::isfinite (rate) || rate <= 0.0f)
        return;
    sampleRate = rate;
}

void FxCommon::process (ProcessBlock& block)
{
    processChannels (block.in, block.out, block.numSamples);
}

void FxCommon::powerOn (bool on)
{
    // One slot, not a queue: on followed by off before the next block leaves just the off.
    powerRequest.store (on ? 1 : 0, std::memory_order_release);
}

float FxCommon::getTempo()
{
    return tempo.load (std::memory_order_relaxed);
}

void FxCommon::setTempo (float bpm)
{
    // Value first, flag second: the release store pairs with the acquire exchange in
    // applyPendingControlChanges, so onTempoChanged finds this tempo or a newer one.
    tempo.store (bpm, std::memory_order_relaxed);
    tempoPending.store (true, std::memory_order_release);
}

void FxCommon::getChannelMode (int32_t* mode)
{
    if (mode != nullptr)
        *mode = 1;
}

void FxCommon::applyPendingControlChanges()
{
    const int request = powerRequest.exchange (kNoPowerRequest, std::memory_order_acquire);
    if (request != kNoPowerRequest)
        startPowerChange (request == 1);

    if (tempoPending.exchange (false, std::memory_order_acquire))
        onTempoChanged();

    ControlQueue::Write write;
    while (controlQueue.pop (write))
        applyParameter (write.index, write.value);

    // Writes that found the queue full came after everything in it; their latest values stand.
    uint64_t overflowed = overflowedParameters.exchange (0, std::memory_order_acquire);
    while (overflowed != 0)
    {
        // Takes the lowest set bit, then clears it: binary 1010 gives index 1, then 3.
        // __builtin_ctzll is undefined for 0, which the loop condition rules out.
        const int index = __builtin_ctzll (overflowed);
        overflowed &= overflowed - 1;
        applyParameter (index, getParameter (index));
    }
}

void FxCommon::startPowerChange (bool on)
{
    // Every request, also one that repeats the current state, restarts the fade-out from full level.
    powerTarget = on;
    outputFadeIn = false;
    outputFadeOut = true;
    // With a fade length of 132 the counter starts at 131, and the first faded sample gets 130/132
    // because applyOutputFades decrements before it reads the ramp.
    fadeCounter = static_cast<int32_t> (fadeLength - 1.0f);
}

bool FxCommon::beginPoweredBlock (float** in, float** out, int32_t numSamples, int32_t channels)
{
    applyPendingControlChanges();

    if (! bypassed)
        return true;
    // Channels processed in place need no copy, and memmove allows input and output to overlap.
    // The clamp keeps a negative count from turning into a huge size_t.
    for (int32_t c = channels - 1; c >= 0; --c)
        if (in[c] != out[c])
            std::memmove (out[c], in[c], sizeof (float) * static_cast<size_t> (std::max (numSamples, 0)));
    return false;
}

void FxCommon::silenceIfNonFinite (float** out, int32_t numSamples, int32_t channels)
{
    if (numSamples <= 0)
        return;
    bool finite = true;
    for (int32_t c = 0; c < channels; ++c)
        finite = finite && std::isfinite (out[c][numSamples - 1]);
    if (finite)
        return;
    for (int32_t c = 0; c < channels; ++c)
        std::fill (out[c], out[c] + numSamples, 0.0f);
    reset();
}

void FxCommon::endPoweredBlock (float** out, int32_t numSamples, int32_t channels)
{
    // The fades come first because they set resetPending at the switch point; the reset then runs
    // in that same block, before the new state is heard.
    applyOutputFades (out, numSamples, channels);
    if (resetPending)
    {
        reset();
        resetPending = false;
    }
}

int32_t FxCommon::rampInput (float** in, int32_t numSamples, int32_t channels)
{
    if (! inputRampActive)
        return 0;
    // Clamped at 0 because a lower sample rate may have shortened the ramp to less than the
    // position already reached.
    const int32_t remaining = std::max (0, static_cast<int32_t> (fadeLength) - inputRampPos);
    const int32_t ramped = std::min (std::max (numSamples, 0), remaining);
    // With a 132-sample ramp and blocks of 100, the first block is ramped whole and the second for
    // 32 samples, leaving 68 for the plain input. A ramp that ends exactly on a block boundary is
    // switched off by the next call, through remaining == 0.
    if (ramped < numSamples || remaining == 0)
    {
        // The ramp ends inside this block.
        inputRampActive = false;
        resetPending = false;
    }
    if (ramped == 0)
        return 0;

    channels = std::min (channels, kMaxRampChannels);
    for (int32_t c = 0; c < channels; ++c)
    {
        float* copy = rampBuffers[static_cast<size_t> (c)].getData();
        for (int32_t i = 0; i < ramped; ++i)
            copy[i] = in[c][i] * fadeRamp[inputRampPos + i];
        rampPointers[static_cast<size_t> (c)] = copy;
    }
    inputRampPos += ramped;
    return ramped;
}

void FxCommon::applyOutputFades (float** out, int32_t numSamples, int32_t channels)
{
    if (outputFadeOut)
    {
        for (int32_t i = 0; i < numSamples; ++i)
        {
            if (fadeCounter <= 0)
            {
                // The switch point: silence to the end of this block, then the new state fades in.
                outputFadeOut = false;
                for (int32_t c = 0; c < channels; ++c)
                    std::fill (out[c] + i, out[c] + numSamples, 0.0f);
                outputFadeIn = true;
                resetPending = true;
                // Takes effect at the next beginPoweredBlock, so this block's DSP or bypass copy
                // still belonged to the old state.
                bypassed = ! powerTarget;
                if (powerTarget)
                {
                    inputRampActive = true;
                    inputRampPos = 0;
                }
                return;
            }
            --fadeCounter;
            const float gain = fadeRamp[fadeCounter];
            for (int32_t c = 0; c < channels; ++c)
                out[c][i] *= gain;
        }
    }
    else if (outputFadeIn)
    {
        for (int32_t i = 0; i < numSamples; ++i)
        {
            // The counter carries over between blocks: starting from 0 with a length of 132, a
            // block of 100 stops at 100 and the next fades 32 more samples, then leaves the rest
            // at full level.
            if (float (fadeCounter) >= fadeLength)
            {
                outputFadeIn = false;
                resetPending = false;
                return;
            }
            const float gain = fadeRamp[fadeCounter];
            for (int32_t c = 0; c < channels; ++c)
                out[c][i] *= gain;
            ++fadeCounter;
        }
    }
}
} // namespace DSPLib
