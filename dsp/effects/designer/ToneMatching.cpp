#include "ToneMatching.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

namespace DSPLib
{
namespace
{
    /** Capture and output levels: -15 … +15 dB. */
    float levelFor (float x) { return std::pow (10.0f, (30.0f * x - 15.0f) / 20.0f); }
    float bandGainDb (float x) { return 30.0f * x - 15.0f; }

    /** The command code of a parameter value, truncated; false for a value that is no code. */
    bool commandCodeOf (float x, int32_t& code)
    {
        const float scaled = x * 1000.0f;
        if (! (std::fabs (scaled) < float (std::numeric_limits<int32_t>::max())))
            return false;
        code = int32_t (scaled);
        return true;
    }
} // namespace

ToneMatching::ToneMatching() : engine (std::make_unique<ToneMatchEngine>()), matchCurve (size_t (kCurveLength), 0.0f)
{
    matchCurve[0] = 1.0f;
    for (auto& channel : channels)
        channel.convolver.reserve (kCurveLength);

    // The defaults are stored and applied, but the default command 0 is not run: a new block
    // starts capturing the source (state 0).
    onSampleRateChanged();
    applyDefaults ({ 0.0f, 0.0f, 0.0f, 0.5f, 1.0f, 0.5f, 0.5f, 0.5f, 0.5f });
}

ToneMatching::~ToneMatching() = default;

void ToneMatching::onSampleRateChanged()
{
    applyAllParameters(); // the three bands follow the rate
}

void ToneMatching::setParameter (int32_t index, float value)
{
    FxCommon::setParameter (index, value);
    int32_t code = 0;
    if (index == kCommand && commandCodeOf (value, code))
    {
        std::lock_guard<std::mutex> guard (commandLock);
        runCommand (code);
    }
}

void ToneMatching::runCommand (int32_t code)
{
    const int32_t current = state.load (std::memory_order_acquire);
    switch (code)
    {
        case kCommandIdle:
            state = kIdle;
            break;
        case kCommandStartSource:
            if (current != kSourceCapture)
            {
                engine->startCapture();
                state = kSourceCapture;
                sourceTaken = true;
            }
            break;
        case kCommandTakeSource:
            if (current == kSourceCapture)
                engine->snapshotSource();
            break;
        case kCommandStartTarget:
            if (current != kTargetCapture)
            {
                engine->startCapture();
                state = kTargetCapture;
                targetTaken = true;
            }
            break;
        case kCommandTakeTarget:
            if (current == kTargetCapture)
                engine->snapshotTarget();
            break;
        case kCommandHoldTarget:
            state = kTargetHold;
            break;
        case kCommandCompute:
            if (current != kComputed && sourceTaken && targetTaken)
            {
                curveReady = false;
                state = kComputed;
                engine->clearComputed();
                engine->computeCurve();
                engine->copyResults (matchCurve.data());
                curveReady = true;
            }
            break;
        case kCommandApply:
            applyCurveToConvolvers();
            state = kMatched;
            break;
        default:
            break; // any other code only stays stored
    }
}

void ToneMatching::applyCurveToConvolvers()
{
    for (auto& channel : channels)
    {
        channel.convolver.setLength (kCurveLength);
        channel.convolver.setTaps (matchCurve.data());
    }
    // Before any curve was computed or loaded the block keeps passing its input through.
    curveApplied = curveReady;
}

void ToneMatching::applyParameter (int32_t index, float value)
{
    switch (index)
    {
        case kCaptureLevel:
            captureLevel = levelFor (value);
            break;
        case kMatchMix:
            mix = value;
            break;
        case kOutputLevel:
            outputLevel = levelFor (value);
            break;
        case kLowBand:
            for (auto& channel : channels)
                channel.lowShelf.setLowShelf (bandGainDb (value), 150.0f, 0.7f, getSampleRate());
            break;
        case kMidBand:
            for (auto& channel : channels)
                channel.peak.setPeak (bandGainDb (value), 2000.0f, 0.7f, getSampleRate());
            break;
        case kHighBand:
            for (auto& channel : channels)
                channel.highShelf.setHighShelf (bandGainDb (value), 5000.0f, 0.7f, getSampleRate());
            break;
        default:
            break; // 0 runs in setParameter; 1 and 2 are only stored
    }
}

void ToneMatching::processWholeBlock (const ProcessBlock& block)
{
    if (block.numChannels < 1)
        return;
    const auto current = State (state.load (std::memory_order_acquire));
    const bool stereo = block.numChannels == 2;
    switch (current)
    {
        case kSourceCapture:
        case kTargetCapture:
        case kTargetHold:
            processCapture (current, block);
            return;
        case kMatched:
            if (curveApplied.load (std::memory_order_acquire))
            {
                processMatched (channels[0], block.in[0], block.out[0], block.numSamples);
                if (stereo)
                    processMatched (channels[1], block.in[1], block.out[1], block.numSamples);
                return;
            }
            break;
        default:
            break;
    }
    for (int32_t c = 0; c < (stereo ? 2 : 1); ++c)
        if (block.in[c] != block.out[c])
            std::memmove (block.out[c], block.in[c], sizeof (float) * size_t (block.numSamples));
}

void ToneMatching::processCapture (State current, const ProcessBlock& block)
{
    const int32_t n = block.numSamples;
    const bool stereo = block.numChannels == 2;
    const float level = current == kSourceCapture ? 1.0f : captureLevel;
    for (int32_t c = 0; c < (stereo ? 2 : 1); ++c)
        for (int32_t i = 0; i < n; ++i)
            block.out[c][i] = block.in[c][i] * level;

    if (current == kTargetHold)
        return;
    if (! stereo)
    {
        engine->feed (block.out[0], n);
        return;
    }
    for (int32_t start = 0; start < n; start += kChunkSize)
    {
        const int32_t count = std::min (kChunkSize, n - start);
        for (int32_t i = 0; i < count; ++i)
            scratch[size_t (i)] = (block.out[0][start + i] + block.out[1][start + i]) * 0.5f;
        engine->feed (scratch.data(), count);
    }
}

void ToneMatching::processMatched (Channel& channel, const float* in, float* out, int32_t numSamples)
{
    for (int32_t start = 0; start < numSamples; start += kChunkSize)
    {
        const int32_t n = std::min (kChunkSize, numSamples - start);
        const float* dry = in + start;
        float* result = out + start;
        float* wet = scratch.data();

        channel.convolver.process (dry, wet, n);
        channel.lowShelf.process (wet, wet, uint32_t (n));
        channel.peak.process (wet, wet, uint32_t (n));
        channel.highShelf.process (wet, wet, uint32_t (n));
        // dry may be result itself: each sample is read before it is written.
        for (int32_t i = 0; i < n; ++i)
            result[i] = ((1.0f - mix) * dry[i] + mix * wet[i]) * outputLevel;
    }
}

bool ToneMatching::readData (int32_t id, void* destination, int32_t size)
{
    if (destination == nullptr || readDataSize (id) == 0 || size < kSpectrumBytes)
        return false;
    std::vector<float> values (static_cast<size_t> (ToneMatchEngine::kNumBins));
    if (id == kSourceSpectrum)
        engine->getSourceSpectrum (values.data());
    else if (id == kTargetSpectrum)
        engine->getTargetSpectrum (values.data());
    else
        engine->getRatioSpectrum (values.data());
    for (auto& v : values)
        v = 20.0f * std::log10 (v); // 0 reads as minus infinity
    std::memcpy (destination, values.data(), size_t (kSpectrumBytes));
    return true;
}

int32_t ToneMatching::readDataSize (int32_t id)
{
    return id >= kSourceSpectrum && id <= kRatioSpectrum ? kSpectrumBytes : 0;
}

bool ToneMatching::loadData (int32_t id, const void* source, int32_t size)
{
    if (id != kCurveDataId || source == nullptr || size != kCurveBytes)
        return false;
    std::lock_guard<std::mutex> guard (commandLock);
    std::memcpy (matchCurve.data(), source, size_t (kCurveBytes));
    curveReady = true;
    return true;
}

int32_t ToneMatching::loadedDataSize (int32_t id)
{
    return id == kCurveDataId ? kCurveBytes : 0;
}

bool ToneMatching::readLoadedData (int32_t id, void* destination, int32_t size)
{
    if (id != kCurveDataId || destination == nullptr || size < kCurveBytes)
        return false;
    std::lock_guard<std::mutex> guard (commandLock);
    if (! curveReady)
        return false;
    std::memcpy (destination, matchCurve.data(), size_t (kCurveBytes));
    return true;
}
} // namespace DSPLib
