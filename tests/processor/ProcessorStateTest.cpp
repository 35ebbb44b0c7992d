// The state chunk through getStateInformation and setStateInformation, as hosts exchange it.

#include "ProcessorTestSupport.h"

#include "BrowsePathModel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

using namespace processortest;

namespace
{
std::string chunkOf (QMAudioProcessor& processor)
{
    juce::MemoryBlock block;
    processor.getStateInformation (block);
    return std::string (static_cast<const char*> (block.getData()), block.getSize());
}

void load (QMAudioProcessor& processor, const std::string& chunk)
{
    processor.setStateInformation (chunk.data(), int (chunk.size()));
}

Json::Value parsed (const std::string& chunk)
{
    Json::Value json;
    EXPECT_TRUE (ZuntAmpHelper::parseJson (chunk, json));
    return json;
}

/** The chunk's text with one change made to its JSON. */
template <typename Change>
std::string changed (const std::string& chunk, Change&& change)
{
    Json::Value json = parsed (chunk);
    change (json);
    return Json::StyledWriter().write (json) + '\0';
}
} // namespace

// The chunk is the model's text in the styled form (three-space indents, "key" : value, sorted
// keys, a final newline) followed by exactly one zero byte, and loading it into another instance
// gives back the same bytes.
TEST (ProcessorState, ChunkIsStyledTextAndOneZeroAndRoundTripsByteForByte)
{
    ProcessorRig first (2, 2, 48000.0);
    // Move a knob, so the round trip carries a state of its own and not just the defaults.
    first->getParameters()[0]->setValue (0.73f);
    const std::string chunk = chunkOf (*first);

    ASSERT_GT (chunk.size(), 2u);
    EXPECT_EQ (std::count (chunk.begin(), chunk.end(), '\0'), 1);
    EXPECT_EQ (chunk.back(), '\0');
    const std::string text = chunk.substr (0, chunk.size() - 1);
    EXPECT_EQ (text.size() + 1, chunk.size());
    EXPECT_EQ (text.back(), '\n');
    EXPECT_EQ (text.find ('\t'), std::string::npos);
    EXPECT_EQ (text.rfind ("{\n   \"bottomBar\" : {", 0), 0u) << text.substr (0, 40);
    EXPECT_LT (text.find ("\"bottomBar\""), text.find ("\"browsePath\""));
    EXPECT_LT (text.find ("\"browsePath\""), text.find ("\"project\""));

    ProcessorRig second (2, 2, 48000.0);
    load (*second, chunk);
    EXPECT_TRUE (second.alerts.empty());
    EXPECT_EQ (chunkOf (*second), chunk);
    EXPECT_FLOAT_EQ (second->getParameters()[0]->getValue(), 0.73f);

    // A chunk without its zero byte loads the same.
    ProcessorRig third (2, 2, 48000.0);
    load (*third, text);
    EXPECT_EQ (chunkOf (*third), chunk);
}

// Chunks that cannot be used never throw into the host: one that is not JSON changes nothing and
// tells nobody; one that names a missing amp, names none, or holds a member of the wrong kind
// loads the default model with one alert saying why.
TEST (ProcessorState, UnusableChunksLeaveTheModelOrLoadTheDefaultWithOneAlert)
{
    ProcessorRig reference (2, 2, 48000.0);
    const std::string defaults = chunkOf (*reference);
    reference->getParameters()[0]->setValue (0.91f);
    const std::string moved = chunkOf (*reference);
    ASSERT_NE (moved, defaults);

    struct Case
    {
        const char* label;
        std::string chunk;
        /** Empty: nothing changes and no alert. */
        std::string alertStart;
    };
    const Case cases[] = {
        { "empty", std::string(), "" },
        { "cut short", moved.substr (0, moved.size() / 2), "" },
        { "not JSON", "not a state\0", "" },
        { "missing amp", changed (moved, [] (Json::Value& j) { j["browsePath"]["items"][1]["ampId"] = "00000000-0000-0000-0000-000000000000"; }),
          "Can not found the AMP: \"" },
        { "no amp named", changed (moved, [] (Json::Value& j) { j["browsePath"]["items"] = Json::Value (Json::arrayValue); }),
          "Failed to load the configuration of ZUNT Plugin! \nThe ZUNT Plugin will switch to load Default configuration." },
        { "level of the wrong kind", changed (moved, [] (Json::Value& j) { j["bottomBar"]["inputLevel"]["level"] = "loud"; }),
          "Failed to load the configuration of ZUNT Plugin!" },
        { "lock of the wrong kind", changed (moved, [] (Json::Value& j) { j["bottomBar"]["inputLevelLock"] = Json::Value (Json::arrayValue); }),
          "Failed to load the configuration of ZUNT Plugin!" },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.label);
        ProcessorRig rig (2, 2, 48000.0);
        rig->getParameters()[0]->setValue (0.91f);
        ASSERT_EQ (chunkOf (*rig), moved);
        ASSERT_NO_THROW (load (*rig, c.chunk));
        if (c.alertStart.empty())
        {
            EXPECT_TRUE (rig.alerts.empty());
            EXPECT_EQ (chunkOf (*rig), moved);
            continue;
        }
        ASSERT_EQ (rig.alerts.size(), 1u);
        EXPECT_EQ (rig.alerts[0].rfind (c.alertStart, 0), 0u) << rig.alerts[0];
        EXPECT_EQ (chunkOf (*rig), defaults) << "the default model";
    }
}

// The alert text is cut to 511 bytes, however long the amp's name.
TEST (ProcessorState, LongAlertsAreCutTo511Bytes)
{
    ProcessorRig rig (2, 2, 48000.0);
    const std::string chunk = changed (chunkOf (*rig), [] (Json::Value& j) {
        j["browsePath"]["items"][1]["ampId"] = "00000000-0000-0000-0000-000000000001";
        j["project"]["ampName"] = std::string (700, 'x');
    });
    load (*rig, chunk);
    ASSERT_EQ (rig.alerts.size(), 1u);
    EXPECT_EQ (rig.alerts[0].size(), 511u);
}

// The instance's state file and its "snap" entry live only as long as the instance; another
// instance's entry stays.
TEST (ProcessorState, TheInstanceFilesGoWithTheInstance)
{
    namespace fs = std::filesystem;
    std::string stateFile;
    fs::path snap, otherSnap;
    {
        ProcessorRig rig (2, 2, 48000.0);
        stateFile = ZuntAmpHelper::getAppModelStatePath (rig->getInstanceId());
        ASSERT_FALSE (stateFile.empty());
        ZuntAmpHelper::writeJsonFile (Json::Value (Json::objectValue), stateFile);
        snap = fs::path (ZuntAmpHelper::getUserFolder()) / "snap" / rig->getInstanceId();
        otherSnap = snap.parent_path() / "00000000-0000-0000-0000-00000000000A";
        fs::create_directories (snap / "inner");
        fs::create_directories (otherSnap);
        ASSERT_TRUE (fs::exists (stateFile));
    }
    EXPECT_FALSE (fs::exists (stateFile));
    EXPECT_FALSE (fs::exists (snap));
    EXPECT_TRUE (fs::exists (otherSnap));
    fs::remove_all (snap.parent_path());
}
