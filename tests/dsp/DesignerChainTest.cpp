/*
 * Plays two plucked notes, one per channel, through five effects in series and checks what comes
 * out at two sample rates. The chain builds its effects by id and hands each slice of the input
 * through them in order, so an effect hears what the one before it wrote. The test then checks
 * level, bounds and channel separation.
 */
#include "SampleRateScope.h"
#include "TestSignals.h"

#include "framework/MultiChannelFx.h"

#include <gtest/gtest.h>

#include <memory>

using namespace DSPLib;

namespace
{
/** The designer amp's serial path as the engine holds it: one two-channel wrapper per block, each
    block processing the previous one's output in place. */
class DesignerChain
{
public:
    explicit DesignerChain (float rate)
    {
        for (const char* id : { "zunt.preamp", "zunt.tonestack", "zunt.poweramp", "zunt.transformer", "zunt.cab" })
        {
            auto block = std::make_unique<MultiChannelFx> (id);
            block->setNumChannels (2);
            block->setSampleRate (rate);
            block->powerOn (true);
            blocks.push_back (std::move (block));
        }
    }

    MultiChannelFx& block (size_t i) { return *blocks[i]; }

    // Works in place on its own copy of the channels. Both must have the same length, and
    // blockSize must be positive or the loop would not advance.
    std::vector<std::vector<float>> render (std::vector<std::vector<float>> channels, int blockSize)
    {
        const size_t length = channels[0].size();
        for (size_t start = 0; start < length; start += size_t (blockSize))
        {
            // The last block may be short: 88200 samples in blocks of 128 leave 8.
            const int n = int (std::min (size_t (blockSize), length - start));
            float* io[2] = { channels[0].data() + start, channels[1].data() + start };
            // Copied before the first effect overwrites io, so all five get the chain's
            // unprocessed input as dry.
            std::vector<float> dryLeft (io[0], io[0] + n), dryRight (io[1], io[1] + n);
            float* dry[2] = { dryLeft.data(), dryRight.data() };
            for (auto& fx : blocks)
            {
                ProcessBlock processBlock { 2, n, io, io, dry };
                fx->process (processBlock);
            }
        }
        return channels;
    }

private:
    std::vector<std::unique_ptr<MultiChannelFx>> blocks;
};
} // namespace

TEST (DesignerChain, RendersAPluckedGuitarAtEngineRates)
{
    for (float rate : { 44100.0f, 48000.0f })
    {
        SCOPED_TRACE (rate);
        testsupport::SampleRateScope scope (rate);
        DesignerChain chain (rate);
        chain.block (4).setParameter (0, 0.001f); // a built-in cabinet response

        const int length = int (rate * 2.0f);
        const auto left = testsupport::pluckedNote (110.0, rate, length, 0.5);
        const auto right = testsupport::pluckedNote (82.41, rate, length, 0.5);
        const auto out = chain.render ({ left, right }, 128);

        for (const auto& channel : out)
        {
            EXPECT_TRUE (testsupport::allFinite (channel));
            // Skips the first 0.5 s of 2 s, so the onset counts only for the finiteness check.
            const std::vector<float> settled (channel.begin() + length / 4, channel.end());
            EXPECT_GT (testsupport::rms (settled), 0.01);
            EXPECT_LT (testsupport::peak (settled), 64.0);
        }
        // Each channel plays its own note.
        const size_t from = size_t (length / 4);
        const auto level = [&] (size_t channel, double f) { return testsupport::amplitudeAt (out[channel], f, rate, from); };
        // Swapped channels or an equal mix in both would fail at least one of these two checks.
        EXPECT_GT (level (0, 110.0), 2.0 * level (0, 82.41));
        EXPECT_GT (level (1, 82.41), 2.0 * level (1, 110.0));
    }
}
