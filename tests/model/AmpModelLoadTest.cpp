/*
 * Checks that loading an amp is all or nothing: a valid amp replaces the loaded one in a fixed
 * order of events, and a bad one leaves it untouched. The AmpFolders fixture starts each test with
 * amp "A" loaded into a model whose signal path drives a recording engine. The tests then write
 * further amp folders, or build an amp object in memory, load them and compare the model, its
 * events and the engine's calls. For refused loads, expectRefusedLoad combines all three, using
 * AmpEvents and a text snapshot of the model.
 */
#include "AmpFolderSupport.h"
#include "ModelTestSupport.h"
#include "UserDataSupport.h"

#include "BlockModel.h"

#include <gtest/gtest.h>

using namespace modeltest;
namespace fs = std::filesystem;

namespace
{
/** Records every event of the amp, its panel and its signal path, in the order they come. */
struct AmpEvents
{
    // Its address is also the owner key of every listener below, so offAll can remove exactly
    // these.
    EventRecorder recorder;

    // Listens on the panel, path and block collection the model has now, so events arrive only
    // while a load refills those objects and does not swap them for new ones.
    explicit AmpEvents (AmpModel& amp) : amp (amp)
    {
        for (const char* key : { "ampId", "ampName", "ampCategory", "controlPanel", "isCustomOrDownloaded", "is_remote" })
            amp.onChange (key, &recorder, recorder.listener ("amp"));
        amp.controlPanel()->onChange ("iconImage", &recorder, recorder.listener ("panel"));
        amp.controlPanel()->onChange ("elements", &recorder, recorder.listener ("panel"));
        amp.sigPath()->on ("didDeserializeJson", &recorder, recorder.listener ("path"));
        amp.sigPath()->blocks()->on ("add", &recorder, recorder.listener ("blocks"));
        amp.sigPath()->blocks()->on ("remove", &recorder, recorder.listener ("blocks"));
    }

    // The listeners write into recorder, a member of this object, so they must be gone before it
    // is; otherwise the next load would call into a destroyed recorder.
    ~AmpEvents()
    {
        amp.sigPath()->offAll (&recorder);
        amp.sigPath()->blocks()->offAll (&recorder);
        amp.controlPanel()->offAll (&recorder);
        amp.offAll (&recorder);
    }

    /** The event names only, in order. */
    std::vector<std::string> names() const
    {
        std::vector<std::string> out;
        // Cuts at the second space, which drops whatever follows the event name: a line that
        // begins "amp change:ampId" keeps just those two words. Without a second space find
        // returns npos and the whole line stays.
        for (const auto& line : recorder.lines)
            out.push_back (line.substr (0, line.find (' ', line.find (' ') + 1)));
        return out;
    }

    // A reference, so the model must outlive this object.
    AmpModel& amp;
};

/** An amp model bound to a recording engine path, with the amp "A" loaded from its folder. */
struct AmpFolders : ::testing::Test
{
    ScopedUserData data;
    RecordingSigPath engine;
    AmpModel amp;

    void SetUp() override
    {
        amp.reset();
        // The engine is attached before the load so that A's blocks are inserted into it; the
        // fxIds checks rely on this.
        amp.sigPath()->setSigPath (&engine);
        // Drive 0.25 and brand "First" belong to A alone in these tests, so later checks can tell
        // whether its values were kept or replaced.
        const fs::path folder = data.writeAmp (data.amps(), "A", "Clean A", "1.4", ampData (0.25f), panelData ("First"));
        writeText (folder / "icon.png", "icon A");
        amp.load ("A");
        // Drops the calls made by loading A, so that a test counts only those of its own loads.
        engine.calls.clear();
    }

    // The model was given a bare pointer to engine, so it is taken back before the fixture's
    // members are destroyed.
    void TearDown() override { amp.sigPath()->setSigPath (nullptr); }

    BlockModel& block (int index) { return *amp.sigPath()->blockAt (index); }

    /** Loads id, which must throw expected and leave no trace: the amp as it was, no event, no
        call to the engine. */
    void expectRefusedLoad (const std::string& id, AmpModelExceptionType expected)
    {
        // Compared again after the load, because events alone would miss a value that changed
        // without one.
        const std::string before = snapshotOf (amp);
        AmpEvents events (amp);
        try
        {
            amp.load (id);
            // Not fatal, so the state checks below still run when a load was wrongly accepted.
            ADD_FAILURE() << "no exception";
        }
        catch (AmpModelExceptionType thrown)
        {
            // Only the model's own exception type is caught; an exception of another type leaves
            // the helper and fails the test.
            EXPECT_EQ (thrown, expected);
        }
        EXPECT_EQ (snapshotOf (amp), before);
        // The streamed front() is evaluated only when the expectation fails, which means there is
        // at least one line.
        EXPECT_TRUE (events.recorder.lines.empty()) << events.recorder.lines.front();
        EXPECT_TRUE (engine.calls.empty());
    }
};
} // namespace

// The file holds four blocks; the fifth, zunt.toneMatching, is added by a load from a folder.
TEST_F (AmpFolders, ALoadSetsTheIdentityTheIconTheBlocksAndThePanel)
{
    EXPECT_EQ (amp.getString ("ampId"), "A");
    EXPECT_EQ (amp.getString ("ampName"), "Clean A");
    EXPECT_EQ (amp.getString ("ampCategory"), "Clean A category");
    EXPECT_FALSE (amp.getBool ("isCustomOrDownloaded"));
    EXPECT_FALSE (amp.getBool ("is_remote"));
    // The file's bytes go into the data URL without being decoded: "icon A" is no PNG and still
    // gets the PNG prefix. The 6 is its length without the terminating null.
    EXPECT_EQ (amp.controlPanel()->getString ("iconImage"), "data:image/png;base64," + base64Encode ("icon A", 6));
    EXPECT_EQ (amp.controlPanel()->getString ("brand"), "First");
    EXPECT_EQ (amp.controlPanel()->elements()->size(), 3);
    ASSERT_EQ (engine.fxIds(), (std::vector<std::string> { "zunt.preamp", "zunt.tonestack", "zunt.poweramp", "zunt.cab", "zunt.toneMatching" }));
    EXPECT_EQ (block (0).getParam (15), 0.25f);
    EXPECT_EQ (styled (amp.storedData()["sigPath"]["blocks"]["items"][0]["params"]), styled (ampData (0.25f)["sigPath"]["blocks"]["items"][0]["params"]));
}

// ampData marks the power amp, index 2, as selected, so that block would give away a selection
// kept in the live blocks or in the stored data.
TEST_F (AmpFolders, EveryBlockIsUnselectedAfterALoadWhateverTheFileSaid)
{
    for (int i = 0; i < amp.sigPath()->blockCount(); ++i)
        EXPECT_EQ (block (i).getString ("selected"), "false") << i;
    EXPECT_EQ (amp.sigPath()->getString ("selBlock"), "");
    EXPECT_EQ (amp.storedData()["sigPath"]["blocks"]["items"][2]["selected"], Json::Value ("false"));
}

TEST_F (AmpFolders, TheEventsComeIdentityFirstThenBlocksThenPanel)
{
    data.writeAmp (data.amps(), "B", "Lead B", "1.4", ampData (0.75f), panelData ("Second"));
    AmpEvents events (amp);
    amp.load ("B");
    std::vector<std::string> expected { "panel change:iconImage", "amp change:ampId", "amp change:ampName", "amp change:ampCategory",
                                        "amp change:controlPanel", "amp change:isCustomOrDownloaded" };
    // All five blocks of A go before the first of B's five arrives; each five is four from the
    // file plus the tone matching block.
    expected.insert (expected.end(), 5, "blocks remove");
    expected.insert (expected.end(), 5, "blocks add");
    // The panel's controls change last, when the blocks they name by indexID are already in place.
    expected.insert (expected.end(), { "path didDeserializeJson", "panel change:elements" });
    std::vector<std::string> names = events.names();
    // "is_remote" is set between staging and applying: it comes first.
    ASSERT_FALSE (names.empty());
    EXPECT_EQ (names.front(), "amp change:is_remote");
    names.erase (names.begin());
    EXPECT_EQ (names, expected);
    EXPECT_EQ (engine.count ("remove"), 5u);
    EXPECT_EQ (engine.count ("insert"), 5u);
}

TEST_F (AmpFolders, VersionsUpToTheAppsOwnLoadAndNewerOnesAreRefusedBeforeAnyChange)
{
    struct Row
    {
        const char* version;
        bool loads;
    };
    const Row table[] { { "1.4", true },  { "1.3", true },  { "", true },    { "1.40", true }, { "1.4.9", true }, { "beta", true },
                        { " 1.2", true }, { "1.5", false }, { "2", false }, { "1.41", false }, { "+1.5x", false } };
    for (const Row& row : table)
    {
        SCOPED_TRACE (std::string ("version \"") + row.version + "\"");
        data.writeAmp (data.amps(), "V", "Versioned", row.version, ampData (0.9f), panelData ("Versioned"));
        // Brings A back after a row that loaded V, so every row starts from the same amp. The
        // engine's calls are cleared afterwards because a refused load is expected to add none.
        amp.load ("A");
        engine.calls.clear();
        if (row.loads)
        {
            EXPECT_NO_THROW (amp.load ("V"));
            EXPECT_EQ (amp.getString ("ampId"), "V");
            EXPECT_EQ (block (0).getParam (15), 0.9f);
        }
        else
        {
            // The log is one shared instance, so it is emptied first; the count of 1 then belongs
            // to this refusal.
            LogCapture::instance().clear();
            expectRefusedLoad ("V", AmpModelExceptionTypeUnsupportedVersion);
            EXPECT_EQ (LogCapture::instance().count ("is larger than appVersion"), 1);
        }
    }
}

TEST_F (AmpFolders, ABrokenAmpLeavesTheLoadedAmpExactlyAsItWas)
{
    struct Row
    {
        const char* label;
        std::string dataText; // empty: no data file
    };
    Json::Value unknownBlock = ampData();
    // The third of four blocks, so two valid ones come before it and a load that applied blocks
    // while reading them would be caught halfway.
    unknownBlock["sigPath"]["blocks"]["items"][2]["id"] = "zunt.noSuchBlock";
    Json::Value textParameter = ampData();
    // Well-formed JSON whose value is of the wrong kind, so parsing succeeds and the refusal has
    // to come from reading the parameters.
    textParameter["sigPath"]["blocks"]["items"][1]["params"].append (parse (R"({"id": 1, "value": "loud"})"));
    const Row table[] {
        { "no data file", "" },
        { "not JSON", "{\"sigPath\": {\"blocks\": " },
        { "no signal path", "{}" },
        { "a signal path that is no object", "{\"sigPath\": {\"blocks\": []}}" },
        { "an unknown block type", styled (unknownBlock) },
        { "a parameter that is text", styled (textParameter) },
    };
    for (const Row& row : table)
    {
        SCOPED_TRACE (row.label);
        const fs::path folder = data.writeAmp (data.amps(), "Broken", "Broken amp", "1.4", Json::Value(), panelData ("Broken"));
        // Removed for every row, whatever writeAmp put there, so that the first row really has no
        // data file.
        fs::remove (folder / "data.json");
        if (! row.dataText.empty())
            writeText (folder / "data.json", row.dataText);
        // A has no marker, so this one would turn isCustomOrDownloaded true if the identity were
        // applied before the data had been checked.
        writeText (folder / ZuntAmpHelper::kUserMarker, "\r\n");
        expectRefusedLoad ("Broken", AmpModelExceptionTypeInvalidFileFormat);
    }
}

TEST_F (AmpFolders, AnIdThatIsNoSinglePathComponentLoadsNothingAndReadsNothingOutside)
{
    // An amp placed where a traversal would reach it: none of these may load it.
    data.writeAmp (data.documents(), "Outside", "Outside", "1.4", ampData (0.9f));
    data.writeAmp (data.user(), "GlobalPresets2", "Outside", "1.4", ampData (0.9f));
    const std::string before = snapshotOf (amp);
    for (const std::string& id : { std::string (""), std::string ("."), std::string (".."), std::string ("../Outside"),
                                   std::string ("..\\Outside"), std::string ("../../Documents/Outside"), std::string ("/tmp") })
    {
        SCOPED_TRACE ("id \"" + id + "\"");
        // Any value of the exception type will do; what counts is that the amp stays the same. The
        // engine's calls add up over all ids, so one check after the loop covers them.
        EXPECT_THROW (amp.load (id), AmpModelExceptionType);
        EXPECT_EQ (snapshotOf (amp), before);
    }
    EXPECT_TRUE (engine.calls.empty());
}

// A missing template and one that does not parse are treated alike: brand and controls stay, while
// icon and blocks follow the new amp. An amp object with a null template differs, as loading it
// empties the panel.
TEST_F (AmpFolders, WithoutATemplateThePanelKeepsItsControlsButTakesTheNewIcon)
{
    const fs::path folder = data.writeAmp (data.amps(), "NoPanel", "No panel", "1.4", ampData (0.8f));
    writeText (folder / "icon.png", "icon N");
    amp.load ("NoPanel");
    EXPECT_EQ (amp.controlPanel()->getString ("brand"), "First");
    EXPECT_EQ (amp.controlPanel()->elements()->size(), 3);
    EXPECT_EQ (amp.controlPanel()->getString ("iconImage"), "data:image/png;base64," + base64Encode ("icon N", 6));
    EXPECT_EQ (block (0).getParam (15), 0.8f);

    writeText (folder / "template.json", "{\"brand\": ");
    // Applies A's own panel again, so the second attempt also starts from the brand it is expected
    // to keep.
    amp.load ("A");
    amp.load ("NoPanel");
    EXPECT_EQ (amp.controlPanel()->getString ("brand"), "First") << "a template that does not parse is none";
}

TEST_F (AmpFolders, TheMarkersTellUserAndDownloadedAmpsFromFactoryAmps)
{
    struct Row
    {
        const char* marker;
        bool user;
        bool downloaded;
    };
    const Row table[] { { nullptr, false, false }, { ZuntAmpHelper::kUserMarker, true, false }, { ZuntAmpHelper::kDownloadMarker, false, true } };
    for (const Row& row : table)
    {
        SCOPED_TRACE (row.marker != nullptr ? row.marker : "no marker");
        const fs::path folder = data.writeAmp (data.amps(), "M", "Marked", "1.4", ampData());
        // Every row uses the same folder, so the marker of the row before has to go first.
        fs::remove (folder / ZuntAmpHelper::kUserMarker);
        fs::remove (folder / ZuntAmpHelper::kDownloadMarker);
        if (row.marker != nullptr)
            writeText (folder / row.marker, "\r\n");
        amp.load ("M");
        EXPECT_EQ (amp.isUserAmp(), row.user);
        EXPECT_EQ (amp.isDownloadedAmp(), row.downloaded);
        EXPECT_EQ (amp.getBool ("isCustomOrDownloaded"), row.user || row.downloaded);
    }
}

// loadWithPack takes a whole path, where load accepts only a single folder name; the amp's id is
// still "P" and not the path.
TEST_F (AmpFolders, AFolderOutsideTheAmpsFolderLoadsByItsPath)
{
    const fs::path folder = data.writeAmp (data.homeFolder() / "unpacked", "P", "Packed", "1.3", ampData (0.1f), panelData ("Pack"));
    amp.loadWithPack (folder.string());
    EXPECT_EQ (amp.getString ("ampId"), "P");
    EXPECT_EQ (amp.controlPanel()->getString ("brand"), "Pack");
    EXPECT_EQ (block (0).getParam (15), 0.1f);
}

TEST_F (AmpFolders, AnAmpObjectLoadsWithItsTemplateAndWithoutAnAddedToneMatchingBlock)
{
    Json::Value object (Json::objectValue);
    object["meta"] = parse (R"({"id": "W4-0-1", "displayName": "From the unit", "category": "Remote", "version": "1.4"})");
    object["icon"] = "data:image/png;base64,AAAA";
    object["data"] = ampData (0.4f);
    object["template"] = panelData ("Unit");
    amp.loadWithData (object);
    EXPECT_EQ (amp.getString ("ampId"), "W4-0-1");
    EXPECT_EQ (amp.getString ("ampName"), "From the unit");
    EXPECT_EQ (amp.controlPanel()->getString ("iconImage"), "data:image/png;base64,AAAA");
    EXPECT_EQ (amp.controlPanel()->getString ("brand"), "Unit");
    // Four blocks and not five: the tone matching block that A had is gone from the engine as
    // well.
    EXPECT_EQ (engine.fxIds(), (std::vector<std::string> { "zunt.preamp", "zunt.tonestack", "zunt.poweramp", "zunt.cab" }));
    // SetUp cleared the calls made for A, so the insertion of A's own tone matching block does not
    // count here.
    EXPECT_EQ (engine.count ("insert zunt.toneMatching"), 0u) << "the engine never saw the appended block";

    object["template"] = Json::Value();
    amp.loadWithData (object);
    EXPECT_EQ (amp.controlPanel()->elements()->size(), 0) << "the template is read even when it is null";

    // Taken after the load with the null template, so the emptied panel is part of the state that
    // the three refusals below must keep.
    const std::string before = snapshotOf (amp);
    object["meta"]["version"] = "1.5";
    EXPECT_THROW (amp.loadWithData (object), AmpModelExceptionType);
    // Back to a version that loads, so that the next refusal comes from the data.
    object["meta"]["version"] = "1.4";
    object["data"] = parse ("{\"sigPath\": {}}");
    EXPECT_THROW (amp.loadWithData (object), AmpModelExceptionType);
    EXPECT_THROW (amp.loadWithData (Json::Value ("text")), AmpModelExceptionType);
    EXPECT_EQ (snapshotOf (amp), before);
}
