#include "EngineTestSupport.h"
#include "TestSignals.h"

#include "BlockImpl.h"
#include "BlockSpectrum.h"
#include "SerialAudioProcessorGroup.h"
#include "SigPathImpl.h"

#include "framework/SampleRate.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <future>
#include <memory>
#include <random>
#include <thread>

using namespace qm::zunt;
using qm::audioprocessor::AudioBuffers;
using qm::audioprocessor::AudioProcessor;
using qm::audioprocessor::IVectorObserver;
using qm::audioprocessor::SerialAudioProcessorGroup;
using enginetest::OffsetNode;
using enginetest::TestBlock;

namespace
{
std::unique_ptr<BlockImpl> makeDummy()
{
    return std::unique_ptr<BlockImpl> (BlockImpl::create ("Dummy", nullptr));
}

std::vector<float> spectrumOf (const std::vector<float>& samples, int entries)
{
    DSPLib::FloatBuffer spectrum;
    spectrum.resize (entries);
    computeSpectrumDb (samples, spectrum);
    return TestBlock::samplesOf (spectrum);
}
} // namespace

// The audio thread keeps refreshing the snapshot with changing block lengths (so its memory moves)
// while a reader computes spectra: every read is the spectrum of one whole block, never a mix.
TEST (EngineConcurrency, SpectrumReadsRaceSnapshotRefreshesSafely)
{
    auto block = makeDummy();
    TestBlock shortBlock (2, 64), longBlock (2, 1024);
    const std::vector<float> shortInput = testsupport::noise (64, 1), longInput = testsupport::noise (1024, 2);
    shortBlock.setInput (0, shortInput);
    longBlock.setInput (0, longInput);
    // The inactive pass-through block's output is its input, so these are the only right answers.
    const std::vector<float> shortSpectrum = spectrumOf (shortInput, 32), longSpectrum = spectrumOf (longInput, 512);

    std::atomic<bool> done { false };
    std::thread audio ([&] {
        for (int i = 0; i < 20000; ++i)
            block->process ((i / 11) % 2 == 0 ? shortBlock.buffers : longBlock.buffers);
        done = true;
    });

    int reads = 0, shortReads = 0, longReads = 0;
    DSPLib::FloatBuffer spectrum;
    while (! done || reads == 0)
    {
        if (! block->readSpectrum (spectrum))
            continue;
        ++reads;
        const std::vector<float> read = TestBlock::samplesOf (spectrum);
        shortReads += read == shortSpectrum;
        longReads += read == longSpectrum;
    }
    audio.join();
    EXPECT_GT (reads, 0);
    EXPECT_EQ (shortReads + longReads, reads) << "a read showed a torn or stale snapshot";
}

namespace
{
/** Holds the group's lock inside an edit, as a slow observer does, until released. */
struct BlockingObserver : IVectorObserver<AudioProcessor*>
{
    std::promise<void> entered, release;
    void vectorDestroyed() override {}
    void willInsert (int, AudioProcessor*) override {}
    void didSet (int, AudioProcessor*) override {}
    void didInsert (int, AudioProcessor*) override
    {
        entered.set_value();
        release.get_future().wait();
    }
    void didRemove (int, AudioProcessor*) override {}
    void didSwap (int, int) override {}
};
} // namespace

TEST (GroupConcurrency, ProcessNeverWaitsForAnEditHoldingTheLock)
{
    constexpr int kSamples = 16;
    BlockingObserver observer;
    SerialAudioProcessorGroup group;
    group.activate();
    OffsetNode first (1.0f), added (10.0f);
    group.insert (0, &first);
    group.addObserver (&observer);

    std::thread editor ([&] { group.insert (1, &added); });
    observer.entered.get_future().wait(); // the editor now holds the lock

    auto rendered = std::async (std::launch::async, [&] {
        TestBlock block (1, kSamples);
        block.fillInput (0, 0.5f);
        return group.process (block.buffers) ? block.output (0) : std::vector<float>();
    });
    const bool finished = rendered.wait_for (std::chrono::seconds (5)) == std::future_status::ready;
    observer.release.set_value();
    editor.join();
    group.removeObserver (&observer);

    ASSERT_TRUE (finished) << "process waited for the edit";
    EXPECT_EQ (rendered.get(), std::vector<float> (kSamples, 11.5f)) << "the new list is whole before the observers hear of it";
}

namespace
{
/** Appends its digit to the number it is given (out = in x 10 + digit), so a chain's output spells
    its order. Counts the blocks it is handed while retired, that is after the edit that removed it
    returned. */
class DigitNode : public AudioProcessor
{
public:
    explicit DigitNode (int digitToAppend) : digit (digitToAppend) {}

    bool process (AudioBuffers& b) override
    {
        if (retired.load())
            ++lateBlocks;
        for (int c = 0; c < b.numChannels; ++c)
            for (int i = 0; i < b.inputs[c].getSize(); ++i)
                b.outputs[c][i] = b.inputs[c][i] * 10.0f + float (digit);
        return true;
    }

    const int digit;
    std::atomic<bool> retired { true };
    std::atomic<int> lateBlocks { 0 };
};

/** Takes a while inside every edit, with the lock held. */
struct SlowObserver : IVectorObserver<AudioProcessor*>
{
    static void dawdle() { std::this_thread::sleep_for (std::chrono::microseconds (200)); }
    void vectorDestroyed() override {}
    void willInsert (int, AudioProcessor*) override {}
    void didSet (int, AudioProcessor*) override { dawdle(); }
    void didInsert (int, AudioProcessor*) override { dawdle(); }
    void didRemove (int, AudioProcessor*) override { dawdle(); }
    void didSwap (int, int) override { dawdle(); }
};

/** The output of root [1, inner..., 9] for an input of 0. */
float spell (const std::vector<DigitNode*>& inner)
{
    float value = 1.0f;
    for (const DigitNode* node : inner)
        value = value * 10.0f + float (node->digit);
    return value * 10.0f + 9.0f;
}
} // namespace

// One thread inserts, removes and swaps nodes of a group nested in the root every millisecond, with
// a slow observer holding the lock in each edit, for about a second, while another renders the
// root block after block. Every block is whole (one list from start to end), the blocks show the
// structures in the order the edits made them, no node runs after its removal returned, and the
// end state is the last edit's.
TEST (GroupConcurrency, EditsEveryMillisecondWhileRenderingKeepEveryBlockWhole)
{
    constexpr int kSteps = 800, kMaxInner = 4;
    std::vector<std::unique_ptr<DigitNode>> pool;
    for (int digit = 2; digit <= 8; ++digit)
        pool.push_back (std::make_unique<DigitNode> (digit));
    DigitNode head (1), tail (9);
    SlowObserver observer;
    SerialAudioProcessorGroup root, inner;
    root.activate();
    inner.activate();
    inner.addObserver (&observer);
    root.insert (0, &head);
    root.insert (1, &inner);
    root.insert (2, &tail);
    head.retired = false;
    tail.retired = false;

    std::vector<DigitNode*> model;
    std::vector<float> states { spell (model) };
    std::atomic<bool> done { false };

    std::vector<float> seen; // the values of the rendered blocks, each run of equal ones once
    seen.reserve (kSteps + 1);
    int tornBlocks = 0;
    long blocks = 0;
    std::chrono::steady_clock::duration longest {};
    std::thread audio ([&] {
        TestBlock block (2, 32);
        while (! done.load())
        {
            const auto start = std::chrono::steady_clock::now();
            const bool produced = root.process (block.buffers);
            longest = std::max (longest, std::chrono::steady_clock::now() - start);
            ++blocks;
            const float value = block.outputs[0][0];
            if (! produced || ! block.outputIsAll (0, value) || ! block.outputIsAll (1, value))
                ++tornBlocks;
            if (seen.empty() || seen.back() != value)
                seen.push_back (value);
        }
    });

    std::mt19937 random (7);
    auto pick = [&random] (size_t count) { return int (random() % count); };
    for (int step = 0; step < kSteps; ++step)
    {
        const int size = int (model.size());
        int op = pick (3); // 0 insert, 1 remove, 2 swap
        if (size == 0 || (op == 2 && size < 2))
            op = 0;
        else if (size == kMaxInner && op == 0)
            op = 1;

        if (op == 0)
        {
            std::vector<DigitNode*> free;
            for (auto& node : pool)
                if (node->retired)
                    free.push_back (node.get());
            DigitNode* node = free[size_t (pick (free.size()))];
            const int index = pick (size_t (size) + 1);
            node->retired = false;
            inner.insert (index, node);
            model.insert (model.begin() + index, node);
        }
        else if (op == 1)
        {
            const int index = pick (size_t (size));
            inner.remove (index);
            model[size_t (index)]->retired = true; // the audio thread has left every list holding it
            model.erase (model.begin() + index);
        }
        else
        {
            const int first = pick (size_t (size));
            const int second = (first + 1 + pick (size_t (size) - 1)) % size;
            inner.swap (first, second);
            std::swap (model[size_t (first)], model[size_t (second)]);
        }
        states.push_back (spell (model));
        std::this_thread::sleep_for (std::chrono::milliseconds (1));
    }
    done = true;
    audio.join();
    inner.removeObserver (&observer);

    const double longestUs = std::chrono::duration<double, std::micro> (longest).count();
    RecordProperty ("longest_block_us", std::to_string (longestUs));
    std::printf ("[ figures  ] %ld blocks during %d edits; longest block %.1f us\n", blocks, kSteps, longestUs);

    EXPECT_EQ (tornBlocks, 0);
    size_t position = 0;
    for (float value : seen)
    {
        while (position < states.size() && states[position] != value)
            ++position;
        ASSERT_LT (position, states.size()) << "block value " << value << " is no structure the edits made, or came out of order";
    }
    EXPECT_GT (seen.size(), states.size() / 10) << "the renderer hardly ran during the edits";
    for (auto& node : pool)
        EXPECT_EQ (node->lateBlocks.load(), 0) << "node " << node->digit << " ran after its removal returned";

    ASSERT_EQ (inner.size(), int (model.size()));
    for (int i = 0; i < inner.size(); ++i)
        EXPECT_EQ (inner.at (i), model[size_t (i)]) << "position " << i;
    TestBlock block (2, 32);
    ASSERT_TRUE (root.process (block.buffers));
    EXPECT_TRUE (block.outputIsAll (0, states.back()));
}

// The same through the signal path's own interface with real blocks, edits back to back: the
// renderer keeps going, every block passes the input through whole, and the path ends as the last
// edit left it.
TEST (EngineConcurrency, SignalPathEditsWhileRenderingPassWholeBlocks)
{
    SigPathImpl path;
    auto a = makeDummy();
    auto b = makeDummy();
    path.insertBlock (a.get(), 0);

    std::atomic<bool> done { false };
    std::atomic<int> wrong { 0 }, rendered { 0 };
    std::thread audio ([&] {
        TestBlock buffers (2, 128);
        buffers.fillInput (0, 0.5f);
        buffers.fillInput (1, -0.25f);
        while (! done)
        {
            if (! path.process (buffers.buffers) || ! buffers.outputIsAll (0, 0.5f) || ! buffers.outputIsAll (1, -0.25f))
                ++wrong;
            ++rendered;
        }
    });

    while (rendered.load() == 0)
        std::this_thread::yield();
    const int renderedBefore = rendered.load();
    // At least 2000 rounds, and on until 100 blocks were rendered meanwhile: a renderer that the
    // edits held up shows as none rendered by the deadline.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds (10);
    auto renderedDuring = [&] { return rendered.load() - renderedBefore; };
    std::vector<IBlock*> model { a.get() };
    for (int i = 0; i < 2000 || (renderedDuring() < 100 && std::chrono::steady_clock::now() < deadline); ++i)
    {
        const int at = i % 2 == 0 ? 0 : 1;
        path.insertBlock (b.get(), at);
        model.insert (model.begin() + at, b.get());
        path.swapBlocks (0, 1);
        std::swap (model[0], model[1]);
        path.removeBlock (i % 2);
        model.erase (model.begin() + i % 2);
    }
    const int renderedWhileEditing = renderedDuring();
    done = true;
    audio.join();
    EXPECT_EQ (wrong.load(), 0);
    EXPECT_GE (renderedWhileEditing, 100) << "the edits held the renderer up";
    ASSERT_EQ (path.size(), int (model.size()));
    for (int i = 0; i < path.size(); ++i)
        EXPECT_EQ (path.getBlock (i), model[size_t (i)]) << "position " << i;
    DSPLib::setProcessSampleRate (44100.0f);
}
