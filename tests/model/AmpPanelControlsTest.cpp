/*
 * Checks that an amp's panel controls read and write the block parameters they name, and that bad
 * indexes and unknown blocks have no effect. It also covers two neighbouring jobs of the same
 * model: filling one element of a hardware preset list, and answering questions about the block
 * data as it was read. The fixture loads one amp with a known panel, and the tests compare what
 * goes through the panel with what the blocks themselves hold.
 */
#include "AmpFolderSupport.h"
#include "UserDataSupport.h"

#include "BlockModel.h"

#include <gtest/gtest.h>

using namespace modeltest;

namespace
{
/** An amp with the three-control panel: power-amp level (0 and 2) and preamp drive (1). */
struct PanelControls : ::testing::Test
{
    ScopedUserData data;
    AmpModel amp;

    void SetUp() override
    {
        amp.reset();
        data.writeAmp (data.amps(), "A", "Clean A", "1.4", ampData (0.25f), panelData());
        amp.load ("A");
    }

    // The result of findBlock is dereferenced unchecked, so both helpers need an amp that has
    // these blocks.
    BlockModel& preamp() { return *amp.sigPath()->findBlock ("zunt.preamp"); }
    BlockModel& poweramp() { return *amp.sigPath()->findBlock ("zunt.poweramp"); }
};
} // namespace

TEST_F (PanelControls, EachControlReadsAndWritesTheParameterItNames)
{
    ASSERT_EQ (amp.getPanelControlCount(), 3);
    EXPECT_EQ (amp.getPanelControlValue (0), 0.6f);
    // This is the 0.25 that SetUp gave to ampData; control 1 reaches it as parameter 15 of the
    // preamp.
    EXPECT_EQ (amp.getPanelControlValue (1), 0.25f);
    EXPECT_EQ (amp.getPanelControlText (1), preamp().getParameterText (15));

    // Copies all preamp values before the write. The lambda is called at once, so that the vector
    // can be const.
    const std::vector<float> preampBefore = [&] {
        std::vector<float> values;
        for (int p = 0; p < preamp().getNumParameters(); ++p)
            values.push_back (preamp().getParam (p));
        return values;
    }();
    // 0.875 and 0.125 are exact binary fractions, so plain equality is enough after a write.
    amp.setPanelControlValue (1, 0.875f);
    EXPECT_EQ (preamp().getParam (15), 0.875f) << "parameter paramID takes the value";
    // A write that used the control index, or some other number, as the parameter number would
    // show up as a change here.
    for (int p = 0; p < preamp().getNumParameters(); ++p)
    {
        if (p != 15)
        {
            EXPECT_EQ (preamp().getParam (p), preampBefore[size_t (p)]) << "parameter " << p << " stays";
        }
    }
    EXPECT_EQ (amp.getPanelControlValue (1), 0.875f);

    amp.setPanelControlValue (2, 0.125f);
    EXPECT_EQ (poweramp().getParam (2), 0.125f);
    EXPECT_EQ (amp.getPanelControlValue (0), 0.125f) << "both controls drive one parameter";
}

TEST_F (PanelControls, IndexesOutsideThePanelAndUnknownBlocksGiveNothing)
{
    const Json::Value before = amp.serializeToJson();
    // One below the range, the first index past the three controls, and one far outside.
    for (const int index : { -1, 3, 1000 })
    {
        SCOPED_TRACE (index);
        EXPECT_EQ (amp.getPanelControlValue (index), 0.0f);
        EXPECT_EQ (amp.getPanelControlText (index), "");
        amp.setPanelControlValue (index, 0.9f);
    }
    // Index 0 is now a valid control, so it is the block lookup that fails. Note that paramID is
    // written as text.
    amp.controlPanel()->deserializeJson (parse (R"({"elements": {"items": [{"paramID": "0", "indexID": "zunt.noSuchBlock"}]}})"));
    EXPECT_EQ (amp.getPanelControlValue (0), 0.0f);
    amp.setPanelControlValue (0, 0.9f);
    // Still equal after the panel was exchanged, because the panel is not part of the amp's own
    // data.
    EXPECT_EQ (styled (amp.serializeToJson()), styled (before));
}

TEST_F (PanelControls, FindingAControlGivesTheHighestIndexThatDrivesTheParameter)
{
    // Controls 0 and 2 both drive this parameter, and the later one is reported.
    EXPECT_EQ (amp.findPanelControl ("zunt.poweramp", 2), 2);
    EXPECT_EQ (amp.findPanelControl ("zunt.preamp", 15), 1);
    // No control names preamp parameter 14, and none names the cab, although the amp has that
    // block: both give -1.
    EXPECT_EQ (amp.findPanelControl ("zunt.preamp", 14), -1);
    EXPECT_EQ (amp.findPanelControl ("zunt.cab", 2), -1);
    AmpModel empty;
    // A model that was reset but never loaded has an empty panel.
    empty.reset();
    EXPECT_EQ (empty.getPanelControlCount(), 0);
    EXPECT_EQ (empty.findPanelControl ("zunt.preamp", 15), -1);
}

TEST_F (PanelControls, AHardwarePresetFillsItsOwnElementOnly)
{
    Json::Value presets (Json::arrayValue);
    presets.resize (10);
    const std::string icon = base64Encode ("icon", 4);
    ASSERT_TRUE (amp.makeRemotePreset (presets, "Unit amp", 2, 1, icon));
    // Model 2 with type 1 lands at index 7 of the ten; the id "W4-1-2" names the type before the
    // model.
    const Json::Value& preset = presets[7];
    EXPECT_EQ (preset["meta"]["id"], Json::Value ("W4-1-2"));
    EXPECT_EQ (preset["meta"]["displayName"], Json::Value ("Unit amp"));
    EXPECT_EQ (styled (preset["data"]), styled (amp.serializeToJson()));
    EXPECT_EQ (styled (preset["template"]), styled (amp.controlPanel()->serializeToJson()));
    EXPECT_EQ (preset["icon"], Json::Value (ZuntAmpHelper::kPngDataUrlPrefix + icon));
    EXPECT_EQ (amp.controlPanel()->getString ("iconImage"), ZuntAmpHelper::kPngDataUrlPrefix + icon);
    // The other nine elements must still be the nulls that resize made.
    for (Json::ArrayIndex i = 0; i < presets.size(); ++i)
    {
        if (i != 7)
        {
            EXPECT_TRUE (presets[i].isNull()) << i;
        }
    }
}

TEST_F (PanelControls, AHardwarePresetOutsideTheListChangesNothing)
{
    Json::Value presets (Json::arrayValue);
    // Seven elements end at index 6, one short of the index 7 that model 2 with type 1 needs.
    presets.resize (7);
    const std::string iconBefore = amp.controlPanel()->getString ("iconImage");
    struct Row
    {
        int model;
        int type;
    };
    // After the one-past-the-end case come a negative model, a negative type, a pair well beyond
    // the list, and the largest int twice, where index arithmetic in int would overflow.
    for (const Row& row : { Row { 2, 1 }, Row { -1, 0 }, Row { 0, -1 }, Row { 5, 5 }, Row { 2147483647, 2147483647 } })
    {
        SCOPED_TRACE (std::to_string (row.model) + ", " + std::to_string (row.type));
        const Json::Value before = presets;
        EXPECT_FALSE (amp.makeRemotePreset (presets, "Unit", row.model, row.type, "AAAA"));
        EXPECT_EQ (presets, before);
        // The position has to be checked before the icon is taken over, or a refused call would
        // still change the panel.
        EXPECT_EQ (amp.controlPanel()->getString ("iconImage"), iconBefore);
    }
    // A string value is no array and is refused even for model 0 and type 0.
    Json::Value notAList ("text");
    EXPECT_FALSE (amp.makeRemotePreset (notAList, "Unit", 0, 0, "AAAA"));
}

TEST_F (PanelControls, TheStoredDataAnswersForTheBlocksItHolds)
{
    EXPECT_TRUE (amp.hasStoredBlock ("zunt.cab"));
    EXPECT_FALSE (amp.hasStoredBlock ("zunt.toneMatching")) << "the appended block is not in the data read";
    // Block ids are compared whole; the beginning of "zunt.preamp" is not enough.
    EXPECT_FALSE (amp.hasStoredBlock ("zunt.pre"));
    EXPECT_EQ (amp.storedBlockData ("zunt.preamp")["params"][0]["value"].asFloat(), 0.25f);
    // An unknown block gives a null value, which callers can test for.
    EXPECT_TRUE (amp.storedBlockData ("zunt.eq").isNull());
}
