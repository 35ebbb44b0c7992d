// The six host parameters: names by index, values through the current amp's panel into the
// engine's blocks, and writes made on the audio thread handed to the model off it.

#include "ProcessorTestSupport.h"

#include <gtest/gtest.h>

#include <fstream>
#include <thread>

using namespace processortest;

namespace
{
/** The engine block and parameter index that each panel element of the current amp names, read
    from the amp folder's own template file. */
std::vector<std::pair<qm::zunt::IBlock*, int>> panelTargets (QMAudioProcessor& processor)
{
    const std::string ampId = processor.getAppModel().project()->amp()->getString ("ampId");
    Json::Value panel;
    EXPECT_TRUE (ZuntAmpHelper::parseJson (ZuntAmpHelper::readFile (ZuntAmpHelper::joinPath (ZuntAmpHelper::getAmpFolder (ampId), "template.json")),
                                           panel));
    std::vector<std::pair<qm::zunt::IBlock*, int>> targets;
    auto* path = processor.getManager().getSigPath();
    for (const auto& element : panel["elements"]["items"])
    {
        qm::zunt::IBlock* block = nullptr;
        for (int i = 0; i < path->size() && block == nullptr; ++i)
            if (path->getBlock (i)->getFxId() == element["indexID"].asString())
                block = path->getBlock (i);
        targets.emplace_back (block, std::stoi (element["paramID"].asString()));
    }
    return targets;
}
} // namespace

TEST (HostParameters, SixNamedParametersWhateverThePanelShows)
{
    ProcessorRig rig (2, 2, 48000.0);
    const auto& parameters = rig->getParameters();
    ASSERT_EQ (parameters.size(), 6);
    const char* names[] = { "Gain", "Bass", "Middle", "Treble", "Presence", "Master" };
    for (int i = 0; i < 6; ++i)
    {
        EXPECT_EQ (parameters[i]->getName (100), names[i]);
        EXPECT_TRUE (parameters[i]->isAutomatable());
    }
    EXPECT_EQ (parameters[3]->getName (3), "Tre");
    EXPECT_EQ (HostParameterNames::nameOf (6), "Invalid");
    EXPECT_EQ (HostParameterNames::nameOf (-1), "Invalid");
}

// Each parameter reads and writes the block parameter its panel element names, in the engine.
TEST (HostParameters, ValuesAreTheEngineBlocksTheDefaultAmpsPanelNames)
{
    ProcessorRig rig (2, 2, 48000.0);
    const auto targets = panelTargets (*rig);
    ASSERT_EQ (targets.size(), 6u);
    const auto& parameters = rig->getParameters();
    for (int i = 0; i < 6; ++i)
    {
        SCOPED_TRACE (i);
        auto [block, index] = targets[size_t (i)];
        ASSERT_NE (block, nullptr);
        EXPECT_FLOAT_EQ (parameters[i]->getValue(), block->getParameter (index));
        const float value = 0.1f + 0.13f * float (i);
        parameters[i]->setValue (value);
        EXPECT_FLOAT_EQ (block->getParameter (index), value);
        EXPECT_FLOAT_EQ (parameters[i]->getValue(), value);
        EXPECT_EQ (parameters[i]->getText (value, 0).toStdString(), block->getParameterText (index));
    }
}

// A write on the audio thread (as plug-in wrappers automate) only stores the value: the next block
// hands it to the engine block, before that block's audio.
TEST (HostParameters, AudioThreadWritesReachTheEngineAtTheNextBlock)
{
    ProcessorRig rig (2, 2, 48000.0, 64);
    const auto targets = panelTargets (*rig);
    auto [block, index] = targets[0];
    const float before = block->getParameter (index);
    auto* gain = rig->getParameters()[0];

    std::thread audio ([&] {
        Channels buffer (2, std::vector<float> (64));
        rig.processInPlace (buffer);
        gain->setValue (0.42f);
        EXPECT_FLOAT_EQ (gain->getValue(), 0.42f) << "the audio thread reads its own write";
        EXPECT_FLOAT_EQ (block->getParameter (index), before);
        rig.processInPlace (buffer);
    });
    audio.join();
    EXPECT_FLOAT_EQ (block->getParameter (index), 0.42f);
    EXPECT_FLOAT_EQ (gain->getValue(), 0.42f) << "the model reads the engine's value";
}
