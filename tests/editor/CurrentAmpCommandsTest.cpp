// The page's current-amp commands through the dispatcher, on factory amps of the shipped page set
// loaded into the processor's own current amp.

#include "AmpCommandRig.h"

#include "BottomBarModel.h"
#include "ControlModel.h"
#include "LevelControlModel.h"
#include "PanelModel.h"
#include "QMCollection.h"
#include "QMVariant.h"
#include "TemporaryFolder.h"
#include "ZuntAmpHelper.h"

#include "WebviewTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>

namespace
{
using namespace editortest;
namespace fs = std::filesystem;

/** A mono 32-bit float WAV file of the samples: float samples arrive unquantised. */
void writeFloatWav (const fs::path& path, const std::vector<float>& samples, uint32_t rate)
{
    // The whole file is built in memory and written at the end, so the header's sizes are worked
    // out from the sample count beforehand. For 2048 samples the data chunk is 8192 bytes and the
    // RIFF size 8228.
    std::string out;
    // Shifting puts the lowest byte first whatever the machine's own byte order, as WAV needs:
    // 44100 is 0xAC44 and goes out as 44 AC 00 00.
    const auto put32 = [&out] (uint32_t v) {
        for (int i = 0; i < 4; ++i)
            out += char ((v >> (8 * i)) & 0xff);
    };
    const auto put16 = [&out] (uint16_t v) {
        out += char (v & 0xff);
        out += char (v >> 8);
    };
    const uint32_t dataBytes = uint32_t (samples.size() * 4);
    out += "RIFF";
    // The RIFF size counts what follows this field: 4 bytes of "WAVE", 24 of the format chunk with
    // its header and 8 of the data chunk's header make 36, then the samples.
    put32 (36 + dataBytes);
    out += "WAVEfmt ";
    // Length of the format chunk's body: the six fields up to the bit depth take 2 + 2 + 4 + 4 + 2
    // + 2 bytes. Adding a field means changing this number and the 36 above.
    put32 (16);
    put16 (3); // IEEE float
    put16 (1);
    put32 (rate);
    // Bytes per second, then bytes per frame: one channel of 4 bytes makes a frame, so both use 4
    // and must change together with the channel count or the sample width.
    put32 (rate * 4);
    put16 (4);
    put16 (32);
    out += "data";
    put32 (dataBytes);
    for (const float sample : samples)
    {
        // The float's bit pattern is copied, not its value converted, so each sample keeps all its
        // bits: 1.0f becomes 0x3f800000 and is written as 00 00 80 3f.
        uint32_t bits = 0;
        std::memcpy (&bits, &sample, 4);
        put32 (bits);
    }
    // The stream is a temporary that closes at the end of this statement, so the file is complete
    // on disk when the function returns. Binary mode keeps bytes equal to a newline from being
    // translated.
    std::ofstream (path, std::ios::binary) << out;
}

// Each test gets a rig of its own with the crunch amp loaded, so edits made by one test are not
// seen by the next.
class CurrentAmpCommands : public ::testing::Test
{
protected:
    // A failed assertion here is fatal, and GoogleTest then skips the test body, so the tests may
    // take the amp's panel and path for granted.
    void SetUp() override { ASSERT_TRUE (rig.loadAmp (kCrunchAmp)); }

    // One attribute of every control, in panel order, so that a position in the result is the
    // index the knob commands use. It reads the model directly, which lets the tests check a
    // command's effect without relying on another command.
    std::vector<std::string> controlAttribute (const char* name)
    {
        std::vector<std::string> values;
        QMCollection* elements = rig.amp().controlPanel()->elements();
        for (int i = 0; i < elements->size(); ++i)
            values.push_back (elements->modelAt (i)->getString (name));
        return values;
    }

    AmpCommandRig rig;
};

TEST_F (CurrentAmpCommands, PanelTextsAndEveryControlsResourceAreSetAsText)
{
    // The count is pinned because the check at the end reads item 5 as the last control.
    const int count = rig.amp().controlPanel()->elements()->size();
    ASSERT_EQ (count, 6);
    EXPECT_EQ (rig.call ("AudioProcessorManager.SetPanelOfCurrentAmp", R"({"id":"brand","value":"Zed"})"), "null\n");
    EXPECT_EQ (rig.amp().controlPanel()->getString ("brand"), "Zed");
    // The id "elements" is a special form: the value is not stored under that name but becomes the
    // "res" of every control on the panel.
    EXPECT_EQ (rig.call ("AudioProcessorManager.SetPanelOfCurrentAmp", R"({"id":"elements","value":"knob_gold"})"), "null\n");
    EXPECT_EQ (controlAttribute ("res"), std::vector<std::string> (std::size_t (count), "knob_gold"));
    // The panel's own "brand" was not touched by the elements form.
    EXPECT_EQ (rig.amp().controlPanel()->getString ("brand"), "Zed");
    // The same panel read back through a command, which shows that the JSON sent to the page
    // carries both the panel's own text and the controls' changes.
    const Json::Value panel = rig.callJson ("AudioProcessorManager.PanelOfCurrentAmp");
    EXPECT_EQ (panel["brand"].asString(), "Zed");
    EXPECT_EQ (panel["elements"]["items"][5]["res"].asString(), "knob_gold");
}

// The cases run one after another on the same amp, so each starts from what the ones before it
// left. A new case may go anywhere in the table, as its expectation is built from the state just
// before its call.
TEST_F (CurrentAmpCommands, KnobAttributesFollowTheIndexAndTheValuesType)
{
    const std::vector<std::string> before = controlAttribute ("position");
    struct Case
    {
        const char* label;
        std::string argument;
        int changed; // -1: every control, -2: none
        // The text expected in each changed control. It is not read when changed is -2.
        const char* stored;
    };
    // Numbers, for the value as well as the index, lose their fraction toward zero, so 7.9 gives
    // "7", -3.7 gives "-3" and index 3.9 means control 3. A missing index, an empty array and an
    // empty object all address every control, while an index outside 0 to 5 addresses none.
    const Case cases[] {
        { "a real is cut to its integer part", R"({"index":2,"id":"position","value":7.9})", 2, "7" },
        { "a negative real is cut toward zero", R"({"index":1,"id":"position","value":-3.7})", 1, "-3" },
        { "a text is stored as it is", R"({"index":0,"id":"position","value":"10,20"})", 0, "10,20" },
        { "a real index names the control it cuts to", R"({"index":3.9,"id":"position","value":4})", 3, "4" },
        { "no index: every control", R"({"id":"position","value":"1,1"})", -1, "1,1" },
        { "an empty array: every control", R"({"index":[],"id":"position","value":"2,2"})", -1, "2,2" },
        { "an empty object: every control", R"({"index":{},"id":"position","value":"3,3"})", -1, "3,3" },
        { "past the last control", R"({"index":6,"id":"position","value":5})", -2, "" },
        { "a negative index", R"({"index":-1,"id":"position","value":5})", -2, "" },
        { "a boolean value", R"({"index":2,"id":"position","value":true})", -2, "" },
        { "an object value", R"({"index":2,"id":"position","value":{"x":1}})", -2, "" },
        { "a path into a child model", R"({"index":2,"id":"a/position","value":5})", -2, "" },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.label);
        // A full list is compared rather than the one control, so a command that also touched a
        // neighbour would fail. With changed at 2 and stored "7", only entry 2 of the current list
        // is replaced.
        std::vector<std::string> expected = controlAttribute ("position");
        if (c.changed == -1)
            expected.assign (expected.size(), c.stored);
        else if (c.changed >= 0)
            expected[std::size_t (c.changed)] = c.stored;
        // The reply is null for applied and ignored calls alike, so only the model tells them
        // apart.
        EXPECT_EQ (rig.call ("AudioProcessorManager.SetKnobsOfCurrentAmp", c.argument), "null\n");
        EXPECT_EQ (controlAttribute ("position"), expected);
    }
    // The last applied case leaves "3,3" in every control. This check fails if the whole table
    // passed without the positions having moved from the amp's own.
    EXPECT_NE (controlAttribute ("position"), before);
}

TEST_F (CurrentAmpCommands, NameAndCategoryOfTheCurrentAmp)
{
    // This amp's display name and category are the same word, so these two lines alone would not
    // notice the commands being swapped. The rename that follows changes the name only.
    EXPECT_EQ (rig.callJson ("AudioProcessorManager.DisplayNameOfCurrentAmp").asString(), "Crunch");
    EXPECT_EQ (rig.callJson ("AudioProcessorManager.CategoryOfCurrentAmp").asString(), "Crunch");
    // The quotes are escaped in the JSON argument and must come back as plain quotes once the
    // reply is parsed, so the name survives both directions.
    EXPECT_EQ (rig.call ("AudioProcessorManager.SetNameOfCurrentAmp", R"({"name":"My \"crunch\""})"), "null\n");
    EXPECT_EQ (rig.callJson ("AudioProcessorManager.DisplayNameOfCurrentAmp").asString(), "My \"crunch\"");
    // Nothing was written: the amp's folder still has the old name.
    const Json::Value stored = rig.processor->getPresetManager()->getAmpData (kCrunchAmp);
    // The preset manager's data for the amp is the reference here: renaming the current amp
    // changes the loaded model and leaves the stored amp as it was.
    EXPECT_EQ (stored["meta"]["displayName"].asString(), "Crunch");
}

// The fixture has the crunch amp loaded while the panel asked for is the bass amp's, so a command
// that answered with the current amp's panel would fail.
TEST_F (CurrentAmpCommands, PanelOfAnAmpIsItsTemplateAndUnsafeIdsAnswerNull)
{
    Json::Value expected;
    ASSERT_TRUE (ZuntAmpHelper::parseJson (
        ZuntAmpHelper::readFile (ZuntAmpHelper::getAmpFolder (kBassAmp) + "/template.json"), expected));
    // Parsed values are compared, so the spacing and the member order of the template file do not
    // matter.
    EXPECT_EQ (rig.callJson ("AudioProcessorManager.PanelOfAmp", object ({ { "id", quoted (kBassAmp) } })), expected);
    // The ids cover the parent folder, a neighbouring folder, a nested path and a well-formed id
    // that no amp has. All get the same null reply, so the page cannot tell a refused id from an
    // unknown one.
    for (const char* id : { "", "..", "../GlobalPresets", "a/b", "NO-SUCH-AMP" })
    {
        SCOPED_TRACE (id);
        EXPECT_EQ (rig.call ("AudioProcessorManager.PanelOfAmp", object ({ { "id", quoted (id) } })), "null\n");
    }
}

TEST_F (CurrentAmpCommands, LocalPresetsAreSavedListedRenamedLoadedAndDeleted)
{
    // Only the member, without braces, so that each call below can add its own members after it.
    const std::string block = R"("id":"zunt.tonestack")";
    const auto names = [&] { return rig.callJson ("AudioProcessorManager.GetLocalPresets", "{" + block + "}")["content"]; };
    const Json::Value empty (Json::arrayValue);
    EXPECT_EQ (names(), empty);
    BlockModel* tonestack = rig.sigPath().findBlock ("zunt.tonestack");
    ASSERT_NE (tonestack, nullptr);
    // 0.125 is a power of two and therefore exact in binary and short in decimal, so saving it as
    // text and reading it back loses nothing.
    const float saved = 0.125f;
    tonestack->setParam (1, saved, nullptr);
    rig.call ("AudioProcessorManager.SaveLocalPreset", "{" + block + R"(,"name":"Warm"})");
    rig.call ("AudioProcessorManager.SaveLocalPreset", "{" + block + R"(,"name":"Bright"})");
    // "Warm" was saved first but "Bright" is expected first: the list does not come in the order
    // of saving.
    Json::Value listed (Json::arrayValue);
    listed.append ("Bright");
    listed.append ("Warm");
    EXPECT_EQ (names(), listed);

    // "Bright" already exists, so the rename is refused rather than replacing that preset. The
    // next rename still finds "Warm", which shows that the refusal left it in place.
    EXPECT_EQ (rig.call ("AudioProcessorManager.RenameLocalPreset", "{" + block + R"(,"name":"Warm","newname":"Bright"})"),
               "false\n");
    EXPECT_EQ (rig.call ("AudioProcessorManager.RenameLocalPreset", "{" + block + R"(,"name":"Warm","newname":"Soft"})"),
               "true\n");
    // The parameter is moved away from the saved value first. Without this the check after loading
    // would pass even if the load did nothing.
    tonestack->setParam (1, 0.9f, nullptr);
    rig.call ("AudioProcessorManager.LoadLocalPreset", "{" + block + R"(,"name":"Soft"})");
    // The block is looked up again by its id, so the check does not depend on loading having kept
    // the same block object.
    EXPECT_FLOAT_EQ (rig.sigPath().findBlock ("zunt.tonestack")->getParam (1), saved);
    // The block goes by the name the preset was renamed to, not the "Warm" it was saved under.
    EXPECT_EQ (rig.callJson ("Fx.Name", "{" + block + "}").asString(), "Soft");

    rig.call ("AudioProcessorManager.DeleteLocalPreset", "{" + block + R"(,"name":"Soft"})");
    rig.call ("AudioProcessorManager.DeleteLocalPreset", "{" + block + R"(,"name":"Bright"})");
    EXPECT_EQ (names(), empty);
}

// Ids and names that would leave the block type's own folder: nothing is made, renamed or
// deleted anywhere in the user's folder, and listing finds nothing.
TEST_F (CurrentAmpCommands, TraversalIdsAndNamesAreRefusedByEveryLocalPresetCommand)
{
    const fs::path user = ZuntAmpHelper::getUserFolder();
    // A valid preset gives the commands something to damage, and it makes sure that a refused
    // rename of "Keep" is due to the bad text and not to a missing source.
    rig.call ("AudioProcessorManager.SaveLocalPreset", R"({"id":"zunt.tonestack","name":"Keep"})");
    // Every path below the user folder. Directory iteration has no fixed order, so the list is
    // sorted to make two snapshots comparable. Paths are compared, not file contents.
    const auto tree = [&] {
        std::vector<std::string> entries;
        for (const auto& entry : fs::recursive_directory_iterator (user))
            entries.push_back (entry.path().string());
        std::sort (entries.begin(), entries.end());
        return entries;
    };
    // Taken after "Keep" was saved, so the preset and its folder belong to the expected state.
    const std::vector<std::string> before = tree();
    const char* unsafe[] { "..", "../..", "../GlobalPresets", "a/b", "a\\b", ".", "", "x\ny" };
    for (const char* text : unsafe)
    {
        // The text is quoted for the trace so that the newline in "x\ny" and the backslash show up
        // readably in a failure message.
        SCOPED_TRACE (Json::valueToQuotedString (text));
        const std::string bad = quoted (text);
        // One argument serves all four commands, each reading the members it needs. Here the block
        // id is valid and both names are bad; in the next one only the id is bad.
        const std::string asName = object ({ { "id", quoted ("zunt.tonestack") }, { "name", bad }, { "newname", bad } });
        const std::string asId = object ({ { "id", bad }, { "name", quoted ("Keep") }, { "newname", quoted ("Moved") } });
        // Only the target name is bad. The first argument cannot test this, since its source name
        // is bad as well and may be what gets it refused.
        const std::string renameOut = object ({ { "id", quoted ("zunt.tonestack") }, { "name", quoted ("Keep") }, { "newname", bad } });
        for (const std::string& argument : { asName, asId })
        {
            // The null reply does not by itself show that nothing was touched; the comparison of
            // the folder tree at the end of each round does.
            for (const char* command : { "SaveLocalPreset", "LoadLocalPreset", "DeleteLocalPreset" })
                EXPECT_EQ (rig.call (std::string ("AudioProcessorManager.") + command, argument), "null\n") << command;
            EXPECT_EQ (rig.call ("AudioProcessorManager.RenameLocalPreset", argument), "false\n");
        }
        EXPECT_EQ (rig.call ("AudioProcessorManager.RenameLocalPreset", renameOut), "false\n");
        // Listing under a bad id still answers an object whose "content" is an empty array, so the
        // page can loop over it as usual.
        EXPECT_EQ (rig.callJson ("AudioProcessorManager.GetLocalPresets", asId)["content"], Json::Value (Json::arrayValue));
        EXPECT_EQ (tree(), before);
    }
}

TEST_F (CurrentAmpCommands, ExchangingABlockKeepsItsPlaceAndOnOffStateAndTheEngineFollows)
{
    // The test works by position from here on, so the place of the tone stack is settled first.
    ASSERT_EQ (rig.pathIds()[1], "zunt.tonestack");
    // An edit that differs from the amp's stored 0.6. When the tone stack returns later, the value
    // tells whether the stored settings or this edit came back.
    rig.sigPath().blockAt (1)->setParam (2, 0.1f, nullptr);
    rig.call ("Fx.Deactivate", R"({"id":"zunt.tonestack"})");
    // Both successful replies checked in this test are 1, for a block at index 1. A refused
    // exchange answers -1.
    EXPECT_EQ (rig.call ("AudioProcessorManager.ChangeBlockFxWithId", R"({"fromId":"zunt.tonestack","toId":"zunt.filter"})"),
               "1\n");
    EXPECT_EQ (rig.pathIds()[1], "zunt.filter");
    // The model and the engine hold separate paths, so the new block has to turn up at the same
    // index in both.
    EXPECT_EQ (rig.enginePathIds()[1], "zunt.filter");
    EXPECT_FALSE (rig.sigPath().blockAt (1)->isActive());
    EXPECT_EQ (rig.pathIds().size(), rig.enginePathIds().size());

    // Two blocks of one type: only the first is exchanged.
    rig.call ("AudioProcessorManager.ChangeBlockFxWithId", R"({"fromId":"zunt.transformer","toId":"zunt.filter"})");
    // The path now has a filter at index 1 and another at index 3, which the next exchange has to
    // tell apart by taking the first match.
    const auto twice = rig.pathIds();
    ASSERT_EQ (twice[3], "zunt.filter");
    EXPECT_EQ (rig.call ("AudioProcessorManager.ChangeBlockFxWithId", R"({"fromId":"zunt.filter","toId":"zunt.tonestack"})"),
               "1\n");
    EXPECT_EQ (rig.pathIds()[1], "zunt.tonestack");
    EXPECT_EQ (rig.pathIds()[3], "zunt.filter");
    // Back to a type the amp was stored with: its stored settings come back, on the replaced
    // block's on/off state (off since the first exchange).
    EXPECT_FALSE (rig.sigPath().blockAt (1)->isActive());
    EXPECT_FLOAT_EQ (rig.sigPath().blockAt (1)->getParam (2), 0.6f);
    EXPECT_EQ (rig.pathIds().size(), rig.enginePathIds().size());
}

TEST_F (CurrentAmpCommands, RefusedExchangesChangeNothing)
{
    const auto before = rig.pathIds();
    // In order: an unknown target type, a source that is not on the path, a missing target, a
    // missing source, a target written as a path, a target of the wrong JSON type and an argument
    // that is no object at all.
    const char* refused[] {
        R"({"fromId":"zunt.tonestack","toId":"no.such.effect"})",
        R"({"fromId":"not.on.the.path","toId":"zunt.filter"})",
        R"({"fromId":"zunt.tonestack"})",
        R"({"toId":"zunt.filter"})",
        R"({"fromId":"zunt.tonestack","toId":"../zunt.filter"})",
        R"({"fromId":"zunt.tonestack","toId":{"an":"object"}})",
        R"("not an object")",
    };
    for (const char* argument : refused)
    {
        SCOPED_TRACE (argument);
        EXPECT_EQ (rig.call ("AudioProcessorManager.ChangeBlockFxWithId", argument), "-1\n");
        // The snapshot is taken once before the loop, so a change slipping through in any round
        // also shows in the rounds after it.
        EXPECT_EQ (rig.pathIds(), before);
    }
}

TEST_F (CurrentAmpCommands, BottomBarIsReadAndSetAsOneObject)
{
    // Read through a different command than the bar itself, so the last check sees the output
    // stage and not just the object that was stored.
    const double levelBefore = rig.callJson ("OutputStage.GetLevel").asDouble();
    // The whole object is read, two members are changed and all of it is sent back, so the other
    // members return with the values they had.
    Json::Value bar = rig.callJson ("AudioProcessorManager.GetBottomBar");
    ASSERT_TRUE (bar.isMember ("outputLevel"));
    bar["outputLevel"]["level"] = 0.755;
    bar["noisegate"]["isActive"] = true;
    Json::FastWriter writer;
    EXPECT_EQ (rig.call ("AudioProcessorManager.SetBottomBar", writer.write (bar)), "null\n");
    const Json::Value after = rig.callJson ("AudioProcessorManager.GetBottomBar");
    // The tolerance leaves room for single precision: 0.755 has no exact float, and the nearest
    // one is off by up to about 3e-8.
    EXPECT_NEAR (after["outputLevel"]["level"].asDouble(), 0.755, 1e-6);
    EXPECT_TRUE (after["noisegate"]["isActive"].asBool());
    EXPECT_TRUE (rig.processor->getManager().getNoiseGate()->isActive());
    // The output stage's core follows its model's level.
    EXPECT_NE (rig.callJson ("OutputStage.GetLevel").asDouble(), levelBefore);
}

// The bass amp has an impulse loader on its path, which the crunch amp lacks. Each test also gets
// a WAV file whose samples it knows, to compare with what arrives in the loader.
class ImpulseLoaderCommands : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE (rig.loadAmp (kBassAmp));
        // A decaying sine: the samples differ from each other and fade to about a thousandth by
        // the end, so an impulse that was shifted, scaled or cut would not match.
        for (int i = 0; i < 2048; ++i)
            impulse.push_back (float (std::exp (-i / 300.0) * std::sin (i * 0.37)));
        wav = folder.path() / "room.wav";
        writeFloatWav (wav, impulse, 44100);
    }

    std::string loadArgument (const fs::path& path) { return object ({ { "filePath", quoted (path.string()) } }); }

    AmpCommandRig rig;
    testsupport::TemporaryFolder folder;
    std::vector<float> impulse;
    fs::path wav;
};

TEST_F (ImpulseLoaderCommands, ALoadedFileReachesTheLoaderAndItsInfoNamesIt)
{
    // The reply is compared as text, so its indentation and line breaks count as well as the
    // value.
    EXPECT_EQ (rig.call ("AudioProcessorManager.LoadWavFileForIR", loadArgument (wav)), "{\n   \"rc\" : true\n}\n");
    const Json::Value info = rig.callJson ("AudioProcessorManager.DisplayInfoOfCurrentWavFile");
    EXPECT_EQ (info["wavFileName"].asString(), "room.wav");
    EXPECT_EQ (info["wavSampleRate"].asDouble(), 44100.0);
    EXPECT_EQ (info["wavBitDepth"].asInt(), 32);
    // The loader's impulse is the file's samples, exactly (float samples are not quantised).
    const Json::Value data = rig.callJson ("Fx.GetBinaryData", R"({"id":"zunt.IRLoader","index":0})");
    // Fatal on a mismatch, because the loop below uses the reply's indices on the impulse and
    // would read past its end if the reply were longer.
    ASSERT_EQ (data.size(), impulse.size());
    for (Json::ArrayIndex i = 0; i < data.size(); ++i)
        ASSERT_EQ (float (data[i].asDouble()), impulse[i]) << i;

    // The current file is already in the loader: the default file does not replace it.
    rig.call ("AudioProcessorManager.LoadCurrentWavForIR");
    EXPECT_EQ (rig.callJson ("AudioProcessorManager.DisplayInfoOfCurrentWavFile")["wavFileName"].asString(), "room.wav");

    // A local preset loaded onto the block names it.
    rig.call ("AudioProcessorManager.SaveLocalPreset", R"({"id":"zunt.IRLoader","name":"Big"})");
    // The loader now shows the preset's name in place of the file's, although the same impulse was
    // saved and loaded.
    rig.call ("AudioProcessorManager.LoadLocalPreset", R"({"id":"zunt.IRLoader","name":"Big"})");
    EXPECT_EQ (rig.callJson ("AudioProcessorManager.DisplayInfoOfCurrentWavFile")["wavFileName"].asString(), "Big");
}

TEST_F (ImpulseLoaderCommands, FilesThatCannotBeReadOrAPathWithoutALoaderAnswerFalse)
{
    const std::string refused = "{\n   \"rc\" : false\n}\n";
    // This file exists and has the right extension but no RIFF header, so it has to be refused by
    // its content.
    std::ofstream (folder.path() / "text.wav") << "not a wave file";
    // A missing file, a file of the wrong content and a folder, which exists but cannot be read as
    // a file.
    for (const fs::path& path : { folder.path() / "missing.wav", folder.path() / "text.wav", folder.path() })
    {
        SCOPED_TRACE (path.string());
        EXPECT_EQ (rig.call ("AudioProcessorManager.LoadWavFileForIR", loadArgument (path)), refused);
    }
    EXPECT_EQ (rig.call ("AudioProcessorManager.LoadWavFileForIR", "{}"), refused);
    // The same readable file is now refused because the crunch amp has no loader to take it, and
    // there is no file information to give either.
    ASSERT_TRUE (rig.loadAmp (kCrunchAmp));
    EXPECT_EQ (rig.call ("AudioProcessorManager.LoadWavFileForIR", loadArgument (wav)), refused);
    EXPECT_EQ (rig.call ("AudioProcessorManager.DisplayInfoOfCurrentWavFile"), "null\n");
}

TEST_F (ImpulseLoaderCommands, TheDefaultFileFillsAnEmptyLoader)
{
    BlockModel* loader = rig.sigPath().findBlock (BlockModel::kImpulseLoaderId);
    ASSERT_NE (loader, nullptr);
    // With the name cleared the loader counts as empty. In the test above the name "room.wav" kept
    // the default file out.
    loader->set ("wavFileName", makeVariant (std::string()), nullptr);
    rig.call ("AudioProcessorManager.LoadCurrentWavForIR");
    float rate = 0.0f;
    int bits = 0;
    // The helper gets a bare pointer and no length, so the buffer must be sized before the call
    // and be large enough for the file's samples.
    std::vector<float> expected (2048);
    ASSERT_TRUE (ZuntAmpHelper::loadWavFile (ZuntAmpHelper::getInstallFolder() + "/HTML/Config/Wav/Default.wav", rate, bits,
                                             expected.data()));
    // The default impulse goes by "Untitled", not by its file name.
    EXPECT_EQ (loader->getString ("wavFileName"), "Untitled");
    EXPECT_EQ (loader->getFloat ("wavSampleRate"), rate);
    const Json::Value data = rig.callJson ("Fx.GetBinaryData", R"({"id":"zunt.IRLoader","index":0})");
    ASSERT_EQ (data.size(), expected.size());
    // One sample stands for the rest here; the exact comparison of a whole impulse is made in the
    // test of a loaded file.
    EXPECT_EQ (float (data[7].asDouble()), expected[7]);
}

TEST (CabinetImage, TheLoaderPictureOrTheCabinetTypesChoice)
{
    Json::Value cab;
    ASSERT_TRUE (ZuntAmpHelper::parseJson (ZuntAmpHelper::readFile (ZuntAmpHelper::getInstallFolder() + "/HTML/Config/cab.json"), cab));
    // A reference into the parsed file, so cab has to stay alive and unchanged while it is used.
    const Json::Value& choices = cab["data"]["controls"][0]["choices"];
    // The cases below index the choices up to 4.
    ASSERT_GT (choices.size(), 4u);
    AmpCommandRig rig;
    ASSERT_TRUE (rig.loadAmp (kCrunchAmp));
    BlockModel* cabinet = rig.sigPath().findBlock ("zunt.cab");
    ASSERT_NE (cabinet, nullptr);
    struct Case
    {
        float parameter;
        int choice;
    };
    // Each choice takes 0.001 of the parameter. With 10 choices this gives 0.0104, which rounds to
    // index 10, one past the last.
    const float pastTheEnd = float (choices.size()) * 0.001f + 0.0004f;
    // The parameter times 1000 is rounded to the nearest index: 3.4 gives 3 and 3.6 gives 4. An
    // index past the end falls back to the first picture.
    for (const Case c : { Case { 0.0034f, 3 }, Case { 0.0036f, 4 }, Case { 0.0f, 0 }, Case { pastTheEnd, 0 } })
    {
        SCOPED_TRACE (c.parameter);
        cabinet->setParam (0, c.parameter, nullptr);
        EXPECT_EQ (rig.callJson ("AudioProcessorManager.CurrentCabImage").asString(), choices[c.choice]["url"].asString());
    }
    // With an impulse loader on the path the picture is a fixed one and no longer depends on a
    // cabinet choice.
    ASSERT_TRUE (rig.loadAmp (kBassAmp));
    EXPECT_EQ (rig.callJson ("AudioProcessorManager.CurrentCabImage").asString(), "images/cab/irloader.png");
}
} // namespace
