// The page's block and level-stage commands through the dispatcher, on a factory amp in the
// processor's current amp, with audio run through the processor where a read-out needs it.

#include "AmpCommandRig.h"

#include "BottomBarModel.h"
#include "LevelControlModel.h"
#include "QMVariant.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <limits>

namespace
{
using namespace editortest;

/** Records the host's parameter-change notifications. */
struct HostListener : juce::AudioProcessorListener
{
    void audioProcessorParameterChanged (juce::AudioProcessor*, int index, float value) override
    {
        changes.push_back ({ index, value });
    }
    void audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails&) override {}
    std::vector<std::pair<int, float>> changes;
};

class FxCommands : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE (rig.loadAmp (kCrunchAmp)); }

    /** Blocks of a sine of that peak through the processor, stereo at 48 kHz. */
    void runAudio (float peak, int blocks)
    {
        constexpr int n = 256;
        if (! prepared)
        {
            rig.processor->setPlayConfigDetails (2, 2, 48000.0, n);
            rig.processor->prepareToPlay (48000.0, n);
            prepared = true;
        }
        juce::AudioBuffer<float> audio (2, n);
        juce::MidiBuffer midi;
        for (int b = 0; b < blocks; ++b)
        {
            for (int ch = 0; ch < 2; ++ch)
                for (int i = 0; i < n; ++i)
                    audio.setSample (ch, i, peak * float (std::sin (2.0 * M_PI * 441.0 * (b * n + i) / 48000.0)));
            rig.processor->processBlock (audio, midi);
        }
    }

    AmpCommandRig rig;
    bool prepared = false;
};

TEST_F (FxCommands, BlockReadsAnswerForTheFirstBlockOfTheTypeAndNullForAnyOther)
{
    BlockModel* preamp = rig.sigPath().blockAt (0);
    ASSERT_EQ (preamp->getString ("id"), "zunt.crunchpreamp");
    const int count = preamp->getNumParameters();
    ASSERT_GT (count, 8);
    struct Case
    {
        std::string name, argument, reply;
    };
    const std::string pre = R"("id":"zunt.crunchpreamp")";
    const Case cases[] {
        { "Fx.Id", R"({"index":0})", "\"zunt.crunchpreamp\"\n" },
        { "Fx.Id", R"({"index":1.7})", "\"zunt.tonestack\"\n" },
        { "Fx.Id", R"({"index":-1})", "null\n" },
        { "Fx.Id", R"({"index":99})", "null\n" },
        { "Fx.Id", R"({"index":1e300})", "null\n" },
        { "Fx.Name", "{" + pre + "}", "\"" + preamp->getString ("name") + "\"\n" },
        { "Fx.IsActive", "{" + pre + "}", "true\n" },
        { "Fx.IsSelected", "{" + pre + "}", "false\n" },
        { "Fx.GetNumParameters", "{" + pre + "}", std::to_string (count) + "\n" },
        { "Fx.GetParameterText", "{" + pre + R"(,"index":)" + std::to_string (count) + "}", "\"!!!\"\n" },
        { "Fx.GetParameter", "{" + pre + R"(,"index":-5})", "0.0\n" },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name + " " + c.argument);
        EXPECT_EQ (rig.call (c.name, c.argument), c.reply);
    }
    // Every block command with an id that is on no block, is no text, or is missing.
    const char* commands[] { "Fx.IsActive", "Fx.Activate", "Fx.Deactivate", "Fx.IsSelected", "Fx.Select",
                             "Fx.Unselect", "Fx.Name", "Fx.GetNumParameters", "Fx.GetParameter", "Fx.GetParameters",
                             "Fx.GetParameterText", "Fx.GetRealtimeFloatDataOfIndex", "Fx.GetFFTData",
                             "Fx.GetRealtimeData", "Fx.GetBinaryData" };
    for (const char* argument : { R"({"id":"no.such.block","index":0})", R"({"id":"../zunt.crunchpreamp"})",
                                  R"({"id":7,"index":0})", R"({"index":0})", "[]", "12" })
        for (const char* command : commands)
        {
            SCOPED_TRACE (std::string (command) + " " + argument);
            EXPECT_EQ (rig.call (command, argument), "null\n");
        }
    EXPECT_EQ (rig.call ("Fx.SetParameter", R"({"id":"no.such.block","index":0,"value":0.5})"), "false\n");
}

TEST_F (FxCommands, ParametersAreReadAsTheEngineHoldsThem)
{
    BlockModel* tonestack = rig.sigPath().findBlock ("zunt.tonestack");
    const Json::Value values = rig.callJson ("Fx.GetParameters", R"({"id":"zunt.tonestack"})");
    ASSERT_EQ (int (values.size()), tonestack->getNumParameters());
    for (int i = 0; i < int (values.size()); ++i)
    {
        SCOPED_TRACE (i);
        EXPECT_EQ (float (values[i].asDouble()), tonestack->getCore()->getParameter (i));
        EXPECT_EQ (float (rig.callJson ("Fx.GetParameter", object ({ { "id", quoted ("zunt.tonestack") }, { "index", std::to_string (i) } })).asDouble()),
                   tonestack->getCore()->getParameter (i));
    }
}

// A knob on the amp's face is a host parameter: the host hears of a change made on the page.
// The Crunch amp's third control is the tone stack's parameter 2; its parameter 3 is on no
// control.
TEST_F (FxCommands, SetParameterReachesTheEngineAndTellsTheHostOnlyOfPanelKnobs)
{
    HostListener host;
    rig.processor->addListener (&host);
    const std::string before = rig.callJson ("Fx.GetParameterText", R"({"id":"zunt.tonestack","index":2})").asString();
    EXPECT_EQ (rig.call ("Fx.SetParameter", R"({"id":"zunt.tonestack","index":2,"value":0.05})"), "true\n");
    EXPECT_FLOAT_EQ (rig.sigPath().findBlock ("zunt.tonestack")->getCore()->getParameter (2), 0.05f);
    EXPECT_NE (rig.callJson ("Fx.GetParameterText", R"({"id":"zunt.tonestack","index":2})").asString(), before);
    ASSERT_EQ (host.changes.size(), 1u);
    EXPECT_EQ (host.changes[0].first, rig.amp().findPanelControl ("zunt.tonestack", 2));
    EXPECT_GE (host.changes[0].first, 0);
    EXPECT_FLOAT_EQ (host.changes[0].second, 0.05f);

    // The first parameter of the tone stack that no control drives.
    int unpanelled = 0;
    while (rig.amp().findPanelControl ("zunt.tonestack", unpanelled) >= 0)
        ++unpanelled;
    ASSERT_LT (unpanelled, rig.sigPath().findBlock ("zunt.tonestack")->getNumParameters());
    EXPECT_EQ (rig.call ("Fx.SetParameter", object ({ { "id", quoted ("zunt.tonestack") },
                                                      { "index", std::to_string (unpanelled) }, { "value", "0.25" } })),
               "true\n");
    EXPECT_FLOAT_EQ (rig.sigPath().findBlock ("zunt.tonestack")->getCore()->getParameter (unpanelled), 0.25f);
    EXPECT_EQ (host.changes.size(), 1u);
    rig.processor->removeListener (&host);
}

TEST_F (FxCommands, ASecondBlockOfATypeIsNeverTheOneChanged)
{
    rig.call ("AudioProcessorManager.ChangeBlockFxWithId", R"({"fromId":"zunt.transformer","toId":"zunt.tonestack"})");
    ASSERT_EQ (rig.pathIds()[3], "zunt.tonestack");
    const float second = rig.sigPath().blockAt (3)->getParam (1);
    rig.call ("Fx.SetParameter", R"({"id":"zunt.tonestack","index":1,"value":0.875})");
    EXPECT_FLOAT_EQ (rig.sigPath().blockAt (1)->getParam (1), 0.875f);
    EXPECT_EQ (rig.sigPath().blockAt (3)->getParam (1), second);
}

TEST_F (FxCommands, OnOffAndSelectionReachTheBlockAndThePath)
{
    const std::string tone = R"({"id":"zunt.tonestack"})";
    rig.call ("Fx.Deactivate", tone);
    EXPECT_FALSE (rig.sigPath().findBlock ("zunt.tonestack")->getCore()->isActive());
    EXPECT_EQ (rig.call ("Fx.IsActive", tone), "false\n");
    rig.call ("Fx.Activate", tone);
    EXPECT_EQ (rig.call ("Fx.IsActive", tone), "true\n");

    rig.call ("Fx.Select", tone);
    EXPECT_EQ (rig.call ("Fx.IsSelected", tone), "true\n");
    EXPECT_EQ (rig.sigPath().getString ("selBlock"), "zunt.tonestack");
    EXPECT_EQ (rig.call ("SigPath.GetSelectedFx"), "{\n   \"id\" : \"zunt.tonestack\"\n}\n");
    rig.call ("Fx.Unselect", tone);
    EXPECT_EQ (rig.call ("Fx.IsSelected", tone), "false\n");
    EXPECT_EQ (rig.sigPath().getString ("selBlock"), "");
}

// The tone-matching block every short path gains holds the two stored captures. Live data of
// mostly silence (more than 1000 values of minus infinity) gives way to the stored capture of the
// other kind when that one holds anything.
TEST_F (FxCommands, RealtimeDataOfMostlySilenceGivesWayToTheStoredCapture)
{
    BlockModel* matching = rig.sigPath().findBlock (BlockModel::kToneMatchingId);
    ASSERT_NE (matching, nullptr);
    auto core = matching->holdCore();
    const float minusInfinity = -std::numeric_limits<float>::infinity();
    const std::vector<float> stored { 1.5f, -2.0f, 3.25f };
    struct Case
    {
        const char* label;
        int silent;
        bool otherHolds;
        bool answersStored;
    };
    for (const Case c : { Case { "1000 silent values", 1000, true, false }, Case { "1001 silent values", 1001, true, true },
                          Case { "1001, the other capture empty", 1001, false, false } })
    {
        SCOPED_TRACE (c.label);
        std::vector<float> live (std::size_t (c.silent), minusInfinity);
        live.push_back (-6.0f);
        ASSERT_TRUE (core->writeBlob (qm::zunt::kStoredSourceCaptureId, live.data(), int (live.size())));
        ASSERT_TRUE (core->writeBlob (qm::zunt::kStoredTargetCaptureId, stored.data(), c.otherHolds ? 3 : 0));
        const Json::Value reply = rig.callJson ("Fx.GetRealtimeData", R"({"id":"zunt.toneMatching","index":101})");
        if (c.answersStored)
        {
            ASSERT_EQ (reply.size(), 3u);
            EXPECT_EQ (reply[2].asDouble(), 3.25);
        }
        else
        {
            ASSERT_EQ (reply.size(), live.size());
            EXPECT_EQ (float (reply[0].asDouble()), -FLT_MAX);
            EXPECT_EQ (reply[Json::ArrayIndex (c.silent)].asDouble(), -6.0);
        }
    }
}

// Page-chosen ids and sizes: the block's own ids are read by their typed calls, and nothing a page
// sends makes a read run past a buffer (the sanitizer build is the real check here).
TEST_F (FxCommands, DataIdsFromThePageNeverChooseHowABufferIsRead)
{
    const Json::Value empty (Json::arrayValue);
    EXPECT_EQ (rig.callJson ("Fx.GetFFTData", R"({"id":"zunt.crunchpreamp"})"), empty);
    EXPECT_EQ (rig.callJson ("Fx.GetRealtimeData", R"({"id":"zunt.crunchpreamp","index":65536})"), empty);
    struct Case
    {
        const char* index;
        bool reachesABlock; // false: no data id at all, the reply is null
    };
    for (const Case c : { Case { "65536", true }, Case { "101", true }, Case { "102", true }, Case { "0", true },
                          Case { "7", true }, Case { "2147483647", true }, Case { "-1", false },
                          Case { "4294967295", false }, Case { "1e12", false } })
    {
        SCOPED_TRACE (c.index);
        const std::string argument = std::string (R"({"id":"zunt.crunchpreamp","index":)") + c.index + "}";
        const Json::Value single = rig.callJson ("Fx.GetRealtimeFloatDataOfIndex", argument);
        EXPECT_EQ (single.isNumeric(), c.reachesABlock);
        EXPECT_EQ (rig.callJson ("Fx.GetRealtimeData", argument).isArray(), c.reachesABlock);
        EXPECT_EQ (rig.callJson ("Fx.GetBinaryData", argument).isArray(), c.reachesABlock);
    }
    runAudio (0.5f, 40);
    const Json::Value spectrum = rig.callJson ("Fx.GetFFTData", R"({"id":"zunt.crunchpreamp"})");
    ASSERT_GT (spectrum.size(), 16u);
    EXPECT_EQ (rig.callJson ("Fx.GetRealtimeData", R"({"id":"zunt.crunchpreamp","index":65536})").size(), spectrum.size());
    double loudest = -FLT_MAX;
    for (const auto& value : spectrum)
        loudest = std::max (loudest, value.asDouble());
    EXPECT_GT (loudest, -60.0);
}

TEST_F (FxCommands, LevelStagesAreSetInDecibelsAndMeterTheirLastBlock)
{
    // Silence: the meter's floor, and the output's 12 dB below it.
    runAudio (0.0f, 4);
    EXPECT_EQ (rig.callJson ("InputStage.GetMaxVolumeValue").asDouble(), -1000.0);
    EXPECT_EQ (rig.callJson ("OutputStage.GetMaxVolumeValue").asDouble(), -1012.0);

    // The setters go to the engine's stage, not through the bottom bar's model.
    int modelChanges = 0;
    LevelControlModel* barInput = rig.processor->getAppModel().bottomBar()->inputLevel();
    barInput->onChange ("level", this, [&] (std::string, void*, const auto&, void*) { ++modelChanges; });
    EXPECT_EQ (rig.call ("InputStage.SetLevel", "-6"), "null\n");
    EXPECT_EQ (rig.callJson ("InputStage.GetLevel").asDouble(), -6.0);
    EXPECT_EQ (modelChanges, 0);
    barInput->offAll (this);
    rig.call ("OutputStage.SetLevel", "-3.5");
    EXPECT_EQ (rig.callJson ("OutputStage.GetLevel").asDouble(), -3.5);
    for (const char* refused : { "\"loud\"", "{}", "[1]" })
        rig.call ("InputStage.SetLevel", refused);
    EXPECT_EQ (rig.callJson ("InputStage.GetLevel").asDouble(), -6.0);

    // A sine of peak 0.5 through an input stage at -6 dB: a peak of 0.25 at most, about -12 dB.
    runAudio (0.5f, 8);
    const double input = rig.callJson ("InputStage.GetMaxVolumeValue").asDouble();
    EXPECT_NEAR (input, 20.0 * std::log10 (0.5 * std::pow (10.0, -6.0 / 20.0)), 0.1);
    EXPECT_GT (rig.callJson ("OutputStage.GetMaxVolumeValue").asDouble(), -200.0);
}
} // namespace
