/*
 * Runs one engine path from two threads and checks afterwards that model and engine still hold the
 * same blocks. The audio thread calls process in a tight loop, while the test's own thread edits
 * the path through SigPathModel for twelve rounds. They share the engine and two atomics: done
 * ends the loop and finite carries the verdict back.
 */
#include "EngineModelSupport.h"
#include "TestSignals.h"

#include "BlockModel.h"
#include "SigPathModel.h"

#include "SigPathImpl.h"

#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <thread>

namespace
{
Json::Value pathOf (const std::vector<std::string>& types)
{
    Json::Value json;
    // Set up front so that an empty type list still gives an array and not a missing member.
    json["blocks"]["items"] = Json::Value (Json::arrayValue);
    for (const auto& type : types)
    {
        Json::Value block;
        block["id"] = type;
        block["isActive"] = true;
        block["params"] = Json::Value (Json::arrayValue);
        json["blocks"]["items"].append (block);
    }
    return json;
}
} // namespace

// The audio thread renders the engine's path while a control thread loads amps into the model,
// turns knobs and moves blocks: every block leaves the engine before its model frees it, so nothing
// processed is ever freed. Meant to be run under AddressSanitizer and ThreadSanitizer too.
TEST (SigPathEngineThreads, LoadingAmpsWhileTheAudioThreadRenders)
{
    qm::zunt::SigPathImpl engine;
    engine.configure ({ 48000, 64, 2 });
    SigPathModel path;
    path.reset();
    path.setSigPath (&engine);

    std::atomic<bool> done { false };
    // Only ever goes from true to false, so one bad sample in any pass is remembered.
    std::atomic<bool> finite { true };
    std::thread audio ([&]
    {
        std::array<DSPLib::FloatBuffer, 2> in, out, dry;
        for (int c = 0; c < 2; ++c)
        {
            in[size_t (c)].resize (64);
            out[size_t (c)].resize (64);
            dry[size_t (c)].resize (64);
        }
        const auto note = testsupport::noise (64, 7, 0.2f);
        while (! done.load())
        {
            // Both buffers are refilled for each pass, so every call starts from the same signal.
            for (int c = 0; c < 2; ++c)
                for (int i = 0; i < 64; ++i)
                    in[size_t (c)][i] = dry[size_t (c)][i] = note[size_t (i)];
            qm::audioprocessor::AudioBuffers buffers { 2, in.data(), out.data(), dry.data() };
            engine.process (buffers);
            for (int i = 0; i < 64; ++i)
                if (! std::isfinite (out[0][i]))
                    finite = false;
        }
    });

    const std::vector<std::string> shortAmp { "zunt.preamp", "zunt.tonestack", "zunt.poweramp" };
    const std::vector<std::string> longAmp { "zunt.eq1",      "zunt.preamp", "zunt.transformer", "zunt.tonestack",
                                             "zunt.poweramp", "zunt.cab",    "zunt.eq2",         "zunt.transformer" };
    for (int round = 0; round < 12; ++round)
    {
        path.deserializeJson (pathOf (round % 2 == 0 ? shortAmp : longAmp));
        // Sets 0.0 to 0.9; round 11 wraps round to 0.1. The swap of first and last leaves position
        // 1 alone, so the block removed is the one just changed.
        path.blockAt (1)->setParam (0, float (round % 10) / 10.0f, nullptr);
        path.exchangeBlocks (0, path.blockCount() - 1);
        path.blocks()->removeAt (1);
    }
    done = true;
    // The thread uses this function's locals by reference, so it has to end before they go and
    // before the results are read.
    audio.join();
    EXPECT_TRUE (finite.load());
    ASSERT_EQ (engine.size(), path.blockCount());
    for (int i = 0; i < engine.size(); ++i)
        EXPECT_EQ (engine.getBlock (i), path.blockAt (i)->getCore());
}
