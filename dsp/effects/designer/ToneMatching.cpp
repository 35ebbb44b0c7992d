/*
 * Runs the capture, design and apply procedure as a state machine stepped by parameter writes,
 * while the current state decides how each block is processed. Captures feed the engine, whose
 * finished design lands in matchCurve, and an apply hands that curve to both convolvers. A loaded
 * curve enters the same matchCurve, but only when an apply command fetches it. The audio thread
 * publishes complete snapshots of spectra and curve, and the control-side readers compare load
 * counters to tell whether a snapshot already includes their latest load.
 */
#include "ToneMatching.h"

#include "DesignerTaper.h"

#include "framework/LoadedResponse.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

namespace DSPLib
{
namespace
{
    /** The command code of a parameter value, truncated; false for a value that is no code. */
    bool commandCodeOf (float x, int32_t& code)
    {
        const float scaled = x * 1000.0f;
        // The negated comparison also rejects NaN, for which every ordered comparison is false. It
        // keeps the cast below within the int32_t range. Truncation drops fractions, so a scaled
        // value of 100.7 becomes code 100.
        if (! (std::fabs (scaled) < float (std::numeric_limits<int32_t>::max())))
            return false;
        code = int32_t (scaled);
        return true;
    }
} // namespace

ToneMatching::ToneMatching()
    : WholeBlockFx (kParameters),
      engine (std::make_unique<ToneMatchEngine>()),
      matchCurve (size_t (kCurveLength), 0.0f),
      lastLoaded (size_t (kCurveLength), 0.0f)
{
    // A single 1 followed by zeros is the identity response: convolving with it returns the input
    // unchanged.
    matchCurve[0] = 1.0f;
    for (auto& channel : channels)
        channel.convolver.prepare (kCurveLength, kChunkSize);
    // Every slot gets its full length here, because publish and loadData later copy into the
    // vectors without resizing them.
    published.forEachSlot ([] (Published& slot) {
        for (auto* values : { &slot.source, &slot.target, &slot.ratio })
            values->assign (size_t (ToneMatchEngine::kNumBins), 0.0f);
        slot.curve.assign (size_t (kCurveLength), 0.0f);
    });
    loadedCurves.forEachSlot ([] (LoadedCurve& slot) { slot.taps.assign (size_t (kCurveLength), 0.0f); });

    applyDefaults();
    // The default command idles, but a new block starts capturing the source (state 0).
    state = kSourceCapture;
}

ToneMatching::~ToneMatching() = default;

void ToneMatching::onSampleRateChanged()
{
    // Only the bands are applied again; including kCommand in this list would repeat its stored
    // command.
    for (int32_t index : { kLowBand, kMidBand, kHighBand })
        applyParameter (index, getParameter (index));
}

void ToneMatching::applyParameter (int32_t index, float value)
{
    int32_t code = 0;
    switch (index)
    {
        case kCommand:
            if (commandCodeOf (value, code))
                runCommand (code);
            break;
        case kCaptureLevel: captureLevel = ThreeBandEq::level (value); break;
        case kMatchMix: mix = value; break;
        case kOutputLevel: outputLevel = ThreeBandEq::level (value); break;
        case kLowBand:
            for (auto& channel : channels)
                channel.bands.setLow (value, getSampleRate());
            break;
        case kMidBand:
            for (auto& channel : channels)
                channel.bands.setMid (value, getSampleRate());
            break;
        case kHighBand:
            for (auto& channel : channels)
                channel.bands.setHigh (value, getSampleRate());
            break;
        default: break; // 1 and 2 are only stored
    }
}

void ToneMatching::runCommand (int32_t code)
{
    switch (code)
    {
        case kCommandIdle: state = kIdle; break;
        case kCommandStartSource:
            // Only entering the state starts a capture, so a repeated 100 leaves the running one
            // alone. A new block is already in this state with sourceTaken still false, which is
            // why a full run sends 0 first.
            if (state != kSourceCapture)
            {
                engine->startCapture();
                state = kSourceCapture;
                sourceTaken = true;
            }
            break;
        case kCommandTakeSource:
            // The snapshot does not leave the capture state, so audio keeps feeding the engine and
            // another 101 can take a later snapshot.
            if (state == kSourceCapture)
            {
                engine->snapshotSource();
                publish();
            }
            break;
        case kCommandStartTarget:
            if (state != kTargetCapture)
            {
                engine->startCapture();
                state = kTargetCapture;
                targetTaken = true;
            }
            break;
        case kCommandTakeTarget:
            if (state == kTargetCapture)
            {
                engine->snapshotTarget();
                publish();
            }
            break;
        // Holding keeps the target's level on the output but stops feeding the engine. A 201 sent
        // from here is ignored, since it requires kTargetCapture.
        case kCommandHoldTarget: state = kTargetHold; break;
        case kCommandCompute:
            // Both flags are set when their capture starts and stay set from then on. A second 300
            // in a row does nothing, because the state is already kComputed.
            if (state != kComputed && sourceTaken && targetTaken)
            {
                state = kComputed;
                startDesign();
            }
            break;
        case kCommandApply:
            takeLoadedCurve();
            if (engine->isDesigning())
            {
                // matchCurve does not hold the new design yet, so the apply is left to
                // finishDesign. With curveApplied false, kMatched passes the input through until
                // then.
                applyWhenDesigned = true;
                curveApplied = false;
            }
            else
            {
                applyCurveToConvolvers();
            }
            state = kMatched;
            break;
        default: break; // any other code only stays stored
    }
}

void ToneMatching::startDesign()
{
    // Clearing curveReady before publishing hides the previous curve from readers while the new
    // one is designed. Clearing applyWhenDesigned drops an apply still waiting for an earlier
    // design, so the new one needs its own 400.
    curveReady = false;
    applyWhenDesigned = false;
    engine->startCurve();
    // The first step takes the snapshots as they are now, so a later snapshot changes nothing.
    engine->continueCurve();
    publish();
}

void ToneMatching::finishDesign()
{
    engine->copyResults (matchCurve.data());
    // This must precede applyCurveToConvolvers, which copies curveReady into curveApplied; in the
    // other order the finished curve would be in the convolvers but the block would still pass its
    // input through.
    curveReady = true;
    publish();
    if (applyWhenDesigned)
    {
        applyWhenDesigned = false;
        applyCurveToConvolvers();
    }
}

void ToneMatching::takeLoadedCurve()
{
    if (! loadedCurves.fetch())
        return;
    const LoadedCurve& loaded = loadedCurves.readSlot();
    std::copy (loaded.taps.begin(), loaded.taps.end(), matchCurve.begin());
    // The generation travels back through publish as a receipt. After two loads and one 400, for
    // example, the newest slot carries 2, loadsTaken becomes 2 and matches loadsIssued, and
    // readers switch to the published curve.
    loadsTaken = loaded.generation;
    curveReady = true;
    publish();
}

void ToneMatching::applyCurveToConvolvers()
{
    for (auto& channel : channels)
        channel.convolver.setTaps (matchCurve.data(), kCurveLength);
    // Before any curve was computed or loaded the block keeps passing its input through.
    curveApplied = curveReady;
}

void ToneMatching::publish()
{
    // The write slot may hold an older round's contents, so every field is filled again, even
    // those that did not change.
    Published& slot = published.writeSlot();
    engine->getSourceSpectrum (slot.source.data());
    engine->getTargetSpectrum (slot.target.data());
    engine->getRatioSpectrum (slot.ratio.data());
    std::copy (matchCurve.begin(), matchCurve.end(), slot.curve.begin());
    slot.curveReady = curveReady;
    slot.loadsTaken = loadsTaken;
    published.publish();
}

void ToneMatching::reset()
{
    for (auto& channel : channels)
    {
        channel.convolver.reset();
        channel.bands.reset();
    }
}

void ToneMatching::processWholeBlock (const ProcessBlock& block)
{
    // The design advances one step per call, ahead of the channel check and in whatever state the
    // block is. A design finishing here with an apply pending is already heard in this block.
    if (engine->isDesigning() && engine->continueCurve())
        finishDesign();

    if (block.numChannels < 1)
        return;
    const bool stereo = block.numChannels == 2;
    switch (state)
    {
        case kSourceCapture:
        case kTargetCapture:
        case kTargetHold:
            processCapture (state, block);
            return;
        case kMatched:
            if (curveApplied)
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
    // The source passes at unity; the target, captured or held, is scaled by the capture level.
    const float level = current == kSourceCapture ? 1.0f : captureLevel;
    for (int32_t c = 0; c < (stereo ? 2 : 1); ++c)
        for (int32_t i = 0; i < n; ++i)
            block.out[c][i] = block.in[c][i] * level;

    if (current == kTargetHold)
        return;
    if (! stereo)
    {
        // The engine is fed from the output, so the capture level shapes the measured target too.
        // Reading the input here would be wrong for in-place blocks, where it has just been
        // overwritten.
        engine->feed (block.out[0], n);
        return;
    }
    for (int32_t start = 0; start < n; start += kChunkSize)
    {
        const int32_t count = std::min (kChunkSize, n - start);
        // The engine takes one channel, so it gets the mean of both: 0.8 and 0.4 become 0.6. The
        // scratch keeps the stereo output intact.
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
        // The wet signal needs its own memory because dry may share the output's. Both channels
        // can use the one scratch, as each chunk is mixed out before the next begins.
        float* wet = scratch.data();

        channel.convolver.process (dry, wet, n);
        channel.bands.process (wet, uint32_t (n));
        // dry may be result itself: each sample is read before it is written.
        for (int32_t i = 0; i < n; ++i)
            result[i] = ((1.0f - mix) * dry[i] + mix * wet[i]) * outputLevel;
    }
}

bool ToneMatching::readData (int32_t id, void* destination, int32_t size)
{
    if (destination == nullptr || readDataSize (id) == 0 || size < kSpectrumBytes)
        return false;
    // fetch changes which slot the reading side holds, so the lock makes concurrent control
    // threads act as one reader and covers the copy as well.
    std::lock_guard<std::mutex> guard (controlLock);
    published.fetch();
    const Published& latest = published.readSlot();
    const std::vector<float>& values = id == kSourceSpectrum ? latest.source
                                       : id == kTargetSpectrum ? latest.target
                                                               : latest.ratio;
    auto* decibels = static_cast<float*> (destination);
    // A magnitude of 1 reads as 0 dB and 0.1 as −20 dB.
    for (size_t k = 0; k < values.size(); ++k)
        decibels[k] = 20.0f * std::log10 (values[k]); // 0 reads as minus infinity
    return true;
}

int32_t ToneMatching::readDataSize (int32_t id)
{
    return id >= kSourceSpectrum && id <= kRatioSpectrum ? kSpectrumBytes : 0;
}

bool ToneMatching::loadData (int32_t id, const void* source, int32_t size)
{
    if (id != kCurveDataId || size != kCurveBytes || ! isFloatBlock (source, size, kCurveLength))
        return false;
    std::lock_guard<std::mutex> guard (controlLock);
    // This copy stays with the control side, since the published slot passes to the audio thread.
    // readLoadedData answers from it until a 400 takes the load.
    std::memcpy (lastLoaded.data(), source, size_t (kCurveBytes));
    LoadedCurve& slot = loadedCurves.writeSlot();
    std::copy (lastLoaded.begin(), lastLoaded.end(), slot.taps.begin());
    slot.generation = ++loadsIssued;
    loadedCurves.publish();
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
    std::lock_guard<std::mutex> guard (controlLock);
    published.fetch();
    const Published& latest = published.readSlot();
    // A load the audio thread has not taken yet is newer than anything it published.
    if (latest.loadsTaken != loadsIssued)
    {
        std::memcpy (destination, lastLoaded.data(), size_t (kCurveBytes));
        return true;
    }
    if (! latest.curveReady)
        return false;
    std::memcpy (destination, latest.curve.data(), size_t (kCurveBytes));
    return true;
}

void ToneMatching::copyStateFrom (IFxCommon& source)
{
    // The curve goes first because a 400 among the copied parameters fetches it; the other way
    // round, that command would run before the curve had arrived.
    copyLoadedData (source, *this, kCurveDataId);
    WholeBlockFx::copyStateFrom (source);
}
} // namespace DSPLib
