// The designer preamps and power amps under bad input, every rate and any host block size: reset
// clears every state, a non-finite sample is cleared within one block, every parameter value at
// every rate designs stable filters, and the per-block glides do not depend on the block size.

#include "FxHarness.h"
#include "SampleRateScope.h"
#include "TestSignals.h"

#include "framework/FxRegistry.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <random>
#include <string>
#include <vector>

using namespace DSPLib;

namespace
{
const char* const kAmpIds[] = { "zunt.preamp",   "zunt.glassypreamp",   "zunt.crunchpreamp",   "zunt.metalpreamp",
                                "zunt.poweramp", "zunt.glassypoweramp", "zunt.crunchpoweramp", "zunt.metalpoweramp" };

std::unique_ptr<IFxCommon> createAt (const std::string& id, float rate)
{
    std::unique_ptr<IFxCommon> fx (FxRegistry::createFx (id));
    fx->setSampleRate (rate);
    fx->updateSampleRate();
    return fx;
}

/** Processes input through fx, out of place, in consecutive blocks of the given sizes (repeated
    while input remains; a size of 0 is a block without samples). */
std::vector<float> processInSizes (IFxCommon& fx, const std::vector<float>& input, const std::vector<int>& sizes)
{
    std::vector<float> in (input), out (input.size(), 0.0f);
    size_t start = 0;
    for (size_t k = 0; start < in.size(); ++k)
    {
        const int n = int (std::min (size_t (sizes[k % sizes.size()]), in.size() - start));
        float* inPtr = in.data() + start;
        float* outPtr = out.data() + start;
        ProcessBlock block { 1, n, &inPtr, &outPtr, &inPtr };
        fx.process (block);
        start += size_t (n);
    }
    return out;
}

/** A guitar-like test signal: two plucked notes over a little noise. */
std::vector<float> guitar (float rate, int length)
{
    auto signal = testsupport::pluckedNote (110.0, rate, length, 0.4);
    const auto second = testsupport::pluckedNote (164.8, rate, length, 0.3);
    const auto hiss = testsupport::noise (length, 17, 0.01f);
    for (size_t i = 0; i < signal.size(); ++i)
        signal[i] += second[i] + hiss[i];
    return signal;
}

double largestDifference (const std::vector<float>& a, const std::vector<float>& b)
{
    double worst = a.size() == b.size() ? 0.0 : INFINITY;
    for (size_t i = 0; i < std::min (a.size(), b.size()); ++i)
        worst = std::max (worst, double (std::fabs (a[i] - b[i])));
    return worst;
}

size_t firstNonFinite (const std::vector<float>& s, size_t from = 0)
{
    for (size_t i = from; i < s.size(); ++i)
        if (! std::isfinite (s[i]))
            return i;
    return s.size();
}
} // namespace

// After reset an amp that has played loud noise continues exactly as one that has heard only
// silence and was reset too: no filter, oversampling, taper or smoothing state survives.
TEST (DesignerAmpRobustness, ResetClearsEveryState)
{
    constexpr float kRate = 48000.0f;
    testsupport::SampleRateScope scope (kRate);
    const auto signal = guitar (kRate, 8192);
    for (const char* id : kAmpIds)
    {
        SCOPED_TRACE (id);
        auto played = createAt (id, kRate);
        auto quiet = createAt (id, kRate);
        testsupport::powerOnAndSettle (*played, 1);
        testsupport::powerOnAndSettle (*quiet, 1);
        // The same number of blocks for both, so only the signal they heard differs.
        testsupport::processMono (*played, testsupport::noise (6000, 3, 0.9f), 100);
        testsupport::processMono (*quiet, std::vector<float> (6000, 0.0f), 100);

        played->reset();
        quiet->reset();
        const auto a = testsupport::processMono (*played, signal, 128);
        const auto b = testsupport::processMono (*quiet, signal, 128);
        ASSERT_TRUE (testsupport::allFinite (a));
        EXPECT_GT (testsupport::rms (a), 1e-3);
        EXPECT_EQ (largestDifference (a, b), 0.0);
    }
}

// One NaN or infinite input sample: the block that holds it may be lost, the next is finite
// again, and the amp plays on at its level.
TEST (DesignerAmpRobustness, ANonFiniteInputSampleIsClearedWithinOneBlock)
{
    constexpr float kRate = 44100.0f;
    constexpr int kBlock = 256;
    constexpr int kLength = int (kRate * 0.5f);
    constexpr size_t kBadSample = 10 * kBlock + 77;
    testsupport::SampleRateScope scope (kRate);
    const auto signal = guitar (kRate, kLength);
    const float bad[] = { std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
                          -std::numeric_limits<float>::infinity() };
    for (const char* id : kAmpIds)
    {
        auto reference = createAt (id, kRate);
        testsupport::powerOnAndSettle (*reference, 1);
        const auto clean = testsupport::processMono (*reference, signal, kBlock);
        const size_t tail = size_t (kRate * 0.1f); // the last 100 ms
        const double cleanLevel = testsupport::rms (clean.data() + clean.size() - tail, tail);
        ASSERT_GT (cleanLevel, 1e-3) << id;

        for (float value : bad)
        {
            SCOPED_TRACE (std::string (id) + " with " + std::to_string (value));
            auto fx = createAt (id, kRate);
            testsupport::powerOnAndSettle (*fx, 1);
            auto poisoned = signal;
            poisoned[kBadSample] = value;
            const auto out = testsupport::processMono (*fx, poisoned, kBlock);
            const size_t nextBlock = (kBadSample / kBlock + 1) * kBlock;
            EXPECT_EQ (firstNonFinite (out, nextBlock), out.size());
            EXPECT_GT (testsupport::rms (out.data() + out.size() - tail, tail), 0.5 * cleanLevel);
        }
    }
}

// Rates from 8000 to 192000 Hz with all parameters at either end of their range or at a tube
// choice, and at the lowest and highest rates each parameter at each end alone: loud noise comes
// out finite and bounded (the tube curves clip, so only an unstable filter could grow past a few
// dozen), so no design lies above Nyquist or is unstable.
TEST (DesignerAmpRobustness, EveryParameterValueAtEveryRateDesignsStableFilters)
{
    const float rates[] = { 8000.0f, 11025.0f, 16000.0f, 32000.0f, 48000.0f, 96000.0f, 192000.0f };
    struct Setting
    {
        int32_t index; // −1: every parameter
        float value;
    };
    for (float rate : rates)
    {
        testsupport::SampleRateScope scope (rate);
        const auto input = testsupport::noise (int (rate * 0.05f), 5, 0.9f);
        for (const char* id : kAmpIds)
        {
            const int32_t count = createAt (id, rate)->getNumParameters();
            std::vector<Setting> settings { { -1, 0.0f }, { -1, 0.002f }, { -1, 1.0f } };
            const bool extremeRate = rate < 12000.0f || rate > 100000.0f;
            for (int32_t index = 0; extremeRate && index < count; ++index)
                for (float end : { 0.0f, 1.0f })
                    settings.push_back ({ index, end });
            for (const Setting& setting : settings)
            {
                SCOPED_TRACE (std::string (id) + " at " + std::to_string (int (rate)) + ", #"
                              + std::to_string (setting.index) + " = " + std::to_string (setting.value));
                auto fx = createAt (id, rate);
                for (int32_t i = 0; i < count; ++i)
                    if (setting.index < 0 || i == setting.index)
                        fx->setParameter (i, setting.value);
                testsupport::powerOnAndSettle (*fx, 1);
                const auto out = testsupport::processMono (*fx, input, 512);
                ASSERT_TRUE (testsupport::allFinite (out));
                ASSERT_LT (testsupport::peak (out), 1000.0);
            }
        }
    }
}

// The stage-gain and resonance glides advance on a fixed grid of samples: a host that sends
// blocks of random sizes (empty ones too) hears what one with fixed blocks hears, also while
// they glide after a change.
TEST (DesignerAmpRobustness, RandomBlockSizesSoundLikeFixedBlocks)
{
    constexpr float kRate = 48000.0f;
    testsupport::SampleRateScope scope (kRate);
    struct Case
    {
        const char* id;
        std::vector<std::pair<int32_t, float>> change; // a change that sets the glides moving
    };
    const Case cases[] {
        { "zunt.preamp", { { 14, 1.0f }, { 11, 0.002f } } },
        { "zunt.glassypreamp", { { 5, 1.0f }, { 6, 0.0f } } },
        { "zunt.crunchpreamp", { { 7, 1.0f }, { 8, 0.9f } } },
        { "zunt.metalpreamp", { { 5, 1.0f }, { 0, 0.002f } } },
        { "zunt.poweramp", { { 12, 1.0f }, { 14, 1.0f } } },
        { "zunt.glassypoweramp", { { 8, 0.0f }, { 0, 0.002f } } },
        { "zunt.crunchpoweramp", { { 5, 1.0f }, { 6, 1.0f } } },
        { "zunt.metalpoweramp", { { 9, 0.0f }, { 10, 1.0f } } },
    };
    std::mt19937 random (29);
    std::uniform_int_distribution<int> size (0, 4096);
    std::vector<int> randomSizes (400);
    for (int& s : randomSizes)
        s = size (random);

    const auto signal = guitar (kRate, int (kRate * 1.0f));
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.id);
        auto fixed = createAt (c.id, kRate);
        auto varying = createAt (c.id, kRate);
        for (IFxCommon* fx : { fixed.get(), varying.get() })
        {
            testsupport::powerOnAndSettle (*fx, 1);
            testsupport::processMono (*fx, std::vector<float> (kRate / 2, 0.0f), 64); // the start glides are over
            for (const auto& [index, value] : c.change)
                fx->setParameter (index, value);
        }
        const auto a = processInSizes (*fixed, signal, { 128 });
        const auto b = processInSizes (*varying, signal, randomSizes);
        ASSERT_TRUE (testsupport::allFinite (a));
        EXPECT_LT (largestDifference (a, b), 1e-5);
    }
}
