// The bridge between the host's blocks and rate and the chain's: fixed chain blocks, the factor-2
// steps, the FIFO's latency, and a result that does not depend on the host's cutting.

#include "HostRateBridge.h"
#include "TestSignals.h"

#include <gtest/gtest.h>

#include <random>

namespace
{
using qm::zunt::HostRateBridge;

/** A chain that passes its input through and records the length of every block it is given. */
class IdentityChain : public qm::zunt::IAudioProcessorManager
{
public:
    std::vector<int> blockSizes;

    bool isActive() override { return true; }
    void activate() override {}
    void deactivate() override {}
    qm::zunt::IBlock* getRoomControl() override { return nullptr; }
    qm::zunt::IBlock* getNoiseGate() override { return nullptr; }
    qm::zunt::IBlock* getHumReduction() override { return nullptr; }
    qm::zunt::ISigPath* getSigPath() override { return nullptr; }
    qm::zunt::ILevelControl* getInputLevel() override { return nullptr; }
    qm::zunt::ILevelControl* getOutputLevel() override { return nullptr; }
    void prepare (const qm::audioprocessor::ProcessSpec*) override {}
    void setMuted (bool) override {}

    bool process (qm::audioprocessor::AudioBuffers* buffers) override
    {
        blockSizes.push_back (buffers->getNumSamples());
        for (int c = 0; c < buffers->numChannels; ++c)
            std::copy_n (buffers->inputs[c].getData(), buffers->inputs[c].getSize(), buffers->outputs[c].getData());
        return true;
    }
};

/** One channel through a bridge of the host rate, cut into the given sizes (repeated). */
std::vector<float> bridge (int hostRate, const std::vector<float>& input, const std::vector<int>& cuts, IdentityChain& chain)
{
    HostRateBridge bridge;
    bridge.prepare (HostRateBridge::planFor (hostRate), 1);
    std::vector<float> in = input, out (input.size());
    size_t next = 0;
    for (size_t position = 0; position < input.size();)
    {
        const int n = int (std::min<size_t> (size_t (cuts[next++ % cuts.size()]), input.size() - position));
        DSPLib::FloatBuffer inputs[1], outputs[1];
        inputs[0].attach (in.data() + position, n);
        outputs[0].attach (out.data() + position, n);
        bridge.process (chain, inputs, outputs, 1, n);
        position += size_t (n);
    }
    return out;
}

std::vector<int> randomCuts()
{
    std::mt19937 random (77);
    std::uniform_int_distribution<int> size (0, 700);
    std::vector<int> cuts;
    for (int i = 0; i < 300; ++i)
        cuts.push_back (size (random));
    return cuts;
}
} // namespace

// Whatever the host rate and its cutting, the chain sees only whole blocks of 64 samples, and the
// output is the same as with one cutting.
TEST (HostRateBridge, TheChainSeesFixedBlocksAndTheCuttingChangesNothing)
{
    const auto input = testsupport::noise (20000, 5, 0.5f);
    for (const int rate : { 48000, 24000, 11025, 192000, 384000, 50000 })
    {
        SCOPED_TRACE (rate);
        IdentityChain once, cut;
        const auto whole = bridge (rate, input, { 20000 }, once);
        const auto pieces = bridge (rate, input, randomCuts(), cut);
        EXPECT_EQ (whole, pieces);
        ASSERT_FALSE (cut.blockSizes.empty());
        EXPECT_TRUE (std::all_of (cut.blockSizes.begin(), cut.blockSizes.end(), [] (int n) { return n == HostRateBridge::kChainBlock; }));
    }
}

// At a chain rate the bridge only delays, by its reported latency, sample for sample.
TEST (HostRateBridge, AtAChainRateTheOutputIsTheInputLateByTheLatency)
{
    HostRateBridge probe;
    probe.prepare (HostRateBridge::planFor (44100), 1);
    const int latency = probe.getLatency();
    EXPECT_EQ (latency, HostRateBridge::kChainBlock - 1);

    const auto input = testsupport::noise (5000, 6, 0.5f);
    IdentityChain chain;
    const auto out = bridge (44100, input, { 37 }, chain);
    for (int i = 0; i < latency; ++i)
        ASSERT_EQ (out[size_t (i)], 0.0f);
    for (size_t i = size_t (latency); i < input.size(); ++i)
        ASSERT_EQ (out[i], input[i - size_t (latency)]);
}

// Raised and lowered bridges keep a tone well inside both rates' bands at its level.
TEST (HostRateBridge, BridgedRatesKeepAToneAtItsLevel)
{
    for (const int rate : { 22050, 16000, 176400, 192000, 384000 })
    {
        SCOPED_TRACE (rate);
        const auto tone = testsupport::sine (1000.0, rate, rate / 2, 0.5);
        IdentityChain chain;
        const auto out = bridge (rate, tone, { 256 }, chain);
        const size_t settled = tone.size() / 2;
        const double inDb = testsupport::toDb (testsupport::rms (tone.data() + settled, tone.size() - settled));
        const double outDb = testsupport::toDb (testsupport::rms (out.data() + settled, out.size() - settled));
        EXPECT_NEAR (outDb, inDb, 0.1);
    }
}

// The reported latency is where an impulse comes out, at chain rates and through the rate steps,
// whatever cutting brings it there.
TEST (HostRateBridge, TheLatencyIsWhereAnImpulseComesOut)
{
    for (const int rate : { 44100, 22050, 11025, 192000, 384000 })
    {
        SCOPED_TRACE (rate);
        HostRateBridge probe;
        probe.prepare (HostRateBridge::planFor (rate), 1);
        std::vector<float> impulse (6000, 0.0f);
        impulse[100] = 1.0f;
        IdentityChain chain;
        const auto out = bridge (rate, impulse, { 13, 250, 1 }, chain);
        const auto loudest = std::max_element (out.begin(), out.end(), [] (float a, float b) { return std::fabs (a) < std::fabs (b); });
        EXPECT_EQ (int (loudest - out.begin()) - 100, probe.getLatency());
        EXPECT_GE (probe.getLatency(), HostRateBridge::kChainBlock / 4 - 1);
    }
}
