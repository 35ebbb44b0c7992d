#include "EngineModelSupport.h"

#include "BlockImpl.h"
#include "BlockModel.h"
#include "LevelControlImpl.h"
#include "LevelControlModel.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

// One thread rebinds a model to new engine blocks (each bound core deletes the one before) while
// another reads, writes and serialises through it: no call may reach a deleted core. Meant to be
// run under AddressSanitizer and ThreadSanitizer too.
TEST (BlockModelThreads, RebindingWhileAnotherThreadUsesTheCore)
{
    BlockModel block;
    block.reset();
    block.set ("id", makeVariant ("zunt.transformer"), nullptr);
    const qm::audioprocessor::ProcessSpec spec { 44100, 0, 2 };
    block.setCore (qm::zunt::BlockImpl::create ("zunt.transformer", &spec));

    std::atomic<bool> done { false };
    std::thread user ([&]
    {
        int round = 0;
        while (! done.load())
        {
            block.setParam (round % 9, 0.5f, nullptr);
            (void) block.getParam (round % 9);
            (void) block.getParameterText (1);
            (void) block.serializeToJson();
            ++round;
        }
    });
    for (int i = 0; i < 200; ++i)
        block.setCore (qm::zunt::BlockImpl::create ("zunt.transformer", &spec));
    done = true;
    user.join();
    EXPECT_EQ (block.getNumParameters(), 9);
}

TEST (BlockModelThreads, LevelStageRebindWhileTheKnobTurns)
{
    LevelControlModel model;
    model.reset();
    qm::zunt::LevelControlImpl first, second;
    std::atomic<bool> done { false };
    std::thread knob ([&]
    {
        for (int i = 0; ! done.load(); ++i)
        {
            model.set ("level", makeVariant (float (i % 100) / 100.0f), nullptr);
            (void) model.serializeToJson();
        }
    });
    for (int i = 0; i < 2000; ++i)
    {
        model.setCore (i % 2 == 0 ? &first : &second);
        model.reset();
    }
    done = true;
    knob.join();
    model.setCore (&first);
    model.set ("level", makeVariant (0.49f), nullptr);
    EXPECT_NEAR (first.getLevel(), 0.0f, 1e-5f);
}
