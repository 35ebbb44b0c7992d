#include "EngineNoise.h"

#include "BlockImpl.h"
#include "SerialAudioProcessorGroup.h"
#include "SigPathImpl.h"

#include <array>
#include <atomic>
#include <chrono>
#include <memory>
#include <thread>

// The designer chain as the engine runs it (root group, signal path, five blocks) while a control
// thread edits the signal path every millisecond (remove and re-insert the cabinet, swap two
// blocks), against the same without edits. "longest_block_us" is the longest single block.
// Argument "edits": 0 none, 1 edits, 2 edits whose observer takes 0.5 ms with the lock held.
namespace
{
using qm::audioprocessor::AudioBuffers;
using qm::audioprocessor::AudioProcessor;
using qm::audioprocessor::ProcessSpec;

struct SlowObserver : qm::audioprocessor::IVectorObserver<AudioProcessor*>
{
    static void dawdle() { std::this_thread::sleep_for (std::chrono::microseconds (500)); }
    void vectorDestroyed() override {}
    void willInsert (int, AudioProcessor*) override {}
    void didSet (int, AudioProcessor*) override { dawdle(); }
    void didInsert (int, AudioProcessor*) override { dawdle(); }
    void didRemove (int, AudioProcessor*) override { dawdle(); }
    void didSwap (int, int) override { dawdle(); }
};

void renderWhileEditing (benchmark::State& state)
{
    const bool editing = state.range (0) != 0;
    SlowObserver observer;
    const ProcessSpec spec { zuntbench::kRate, zuntbench::kBlock, 2 };
    std::vector<std::unique_ptr<qm::zunt::BlockImpl>> blocks;
    qm::zunt::SigPathImpl sigPath;
    for (const char* id : { "zunt.preamp", "zunt.tonestack", "zunt.poweramp", "zunt.transformer", "zunt.cab" })
    {
        blocks.emplace_back (qm::zunt::BlockImpl::create (id, &spec));
        blocks.back()->activate();
        sigPath.insertBlock (blocks.back().get(), sigPath.size());
    }
    if (state.range (0) == 2)
        sigPath.addObserver (&observer);
    qm::audioprocessor::SerialAudioProcessorGroup root;
    root.insert (0, &sigPath);
    root.activate();
    root.configure (spec);

    zuntbench::EngineNoise noise;
    AudioBuffers& block = noise.block;

    for (int i = 0; i < 100; ++i) // past every first-block setup
        root.process (block);

    std::atomic<bool> done { false };
    std::thread editor ([&] {
        while (editing && ! done.load())
        {
            qm::zunt::IBlock* cab = sigPath.getBlock (4);
            sigPath.removeBlock (4);
            sigPath.insertBlock (cab, 4);
            sigPath.swapBlocks (1, 2);
            std::this_thread::sleep_for (std::chrono::milliseconds (1));
        }
    });

    std::chrono::steady_clock::duration longest {};
    {
        const DSPLib::ScopedFlushDenormals flushDenormals;
        for (auto _ : state)
        {
            const auto start = std::chrono::steady_clock::now();
            benchmark::DoNotOptimize (root.process (block));
            longest = std::max (longest, std::chrono::steady_clock::now() - start);
            benchmark::ClobberMemory();
        }
    }
    done = true;
    editor.join();
    zuntbench::reportCpuPerAudioSecond (state, double (zuntbench::kBlock) / zuntbench::kRate);
    state.counters["longest_block_us"] = std::chrono::duration<double, std::micro> (longest).count();
    DSPLib::setProcessSampleRate (44100.0f);
}
} // namespace

BENCHMARK (renderWhileEditing)->ArgName ("edits")->Arg (0)->Arg (1)->Arg (2)->UseRealTime();
