/*
 * Tests the application model as a whole: project, bottom bar and browse path, read from one JSON
 * document and written back. Documents are built by helpers, applied with deserializeJson or
 * loadFromFile, and checked through the child models, the engine stages bound to the bottom bar,
 * and the captured log. File loading has two steps, first the document and then an installed amp
 * from the category file, so several tests look at which source won. Stages are bound after the
 * model is reset, since binding goes through the bottom bar's children.
 */
#include "AmpFolderSupport.h"
#include "ModelTestSupport.h"
#include "UserDataSupport.h"

#include "AppModel.h"
#include "BlockModel.h"
#include "BottomBarModel.h"
#include "BrowseItemModel.h"
#include "BrowsePathModel.h"
#include "KnobDetents.h"
#include "LevelControlModel.h"
#include "NoiseGateModel.h"
#include "ProjectModel.h"
#include "RoomControlModel.h"

#include "BlockImpl.h"
#include "LevelControlImpl.h"

#include <gtest/gtest.h>

#include <memory>

using namespace modeltest;
namespace fs = std::filesystem;

namespace
{
/** The engine's fixed stages, bound into an application model's bottom bar as the processor
    binds them; the hum-reduction core is handed over to its plain block model, which owns it. */
struct BoundStages
{
    explicit BoundStages (AppModel& model)
    {
        // One spec serves all three blocks.
        const qm::audioprocessor::ProcessSpec spec { 44100, 0, 2 };
        // This struct owns the gate and the room block; the bar receives plain pointers to them.
        gate.reset (qm::zunt::BlockImpl::create ("zunt.noisegate", &spec));
        room.reset (qm::zunt::BlockImpl::create ("zunt.roomControlDesktop", &spec));
        BottomBarModel& bar = *model.bottomBar();
        bar.noiseGate()->setCore (gate.get());
        bar.roomControl()->setCore (room.get());
        // Not kept in a member here: the hum-reduction model takes ownership, and a second owner
        // would delete the block twice.
        bar.humReduction()->setCore (qm::zunt::BlockImpl::create ("zunt.humReduction", &spec));
        bar.inputLevel()->setCore (&input);
        bar.outputLevel()->setCore (&output);
    }

    std::unique_ptr<qm::zunt::BlockImpl> gate;
    std::unique_ptr<qm::zunt::BlockImpl> room;
    // The level controls are held by value and the bar stores their addresses, so a bound object
    // has to stay where it is.
    qm::zunt::LevelControlImpl input;
    qm::zunt::LevelControlImpl output;
};

// Builds a path with one item for each id, in order: { "", "A" } gives "step 1" with an empty
// ampId and "step 2" with "A".
Json::Value browseItems (std::initializer_list<const char*> ampIds)
{
    Json::Value path (Json::objectValue);
    // Set explicitly, so that an empty list still writes "items" as an empty array and differs
    // from a path without items.
    path["items"] = Json::Value (Json::arrayValue);
    int n = 0;
    for (const char* id : ampIds)
    {
        Json::Value item (Json::objectValue);
        item["name"] = "step " + std::to_string (++n);
        item["type"] = "CUSTOM";
        item["ampId"] = id;
        path["items"].append (item);
    }
    return path;
}

/** A whole application model document: the amp data, panel and name, a bottom bar and a path. */
Json::Value appDocument (const Json::Value& browsePath, float drive = 0.25f)
{
    Json::Value json (Json::objectValue);
    // Indexing a missing member creates it, so "project" comes into being here.
    json["project"]["amp"] = ampData (drive);
    json["project"]["panel"] = panelData ("From the file");
    json["project"]["ampName"] = "File amp";
    // The lock is false while a fresh model has true, which lets tests see whether a document was
    // read. The levels are control positions, not decibels.
    json["bottomBar"] = parse (R"({"inputLevelLock": false, "inputLevel": {"level": 0.61}, "outputLevel": {"level": 0.36},
        "noisegate": {"id": "zunt.noisegate", "name": "Gate", "isActive": true, "selected": "false", "params": [{"id": 0, "value": 0.3}]},
        "roomControl": {"id": "zunt.roomControlDesktop", "name": "Room", "isActive": false, "selected": "false", "params": []},
        "humReduction": {"id": "zunt.humReduction", "name": "Hum", "isActive": true, "selected": "false", "params": []}})");
    json["browsePath"] = browsePath;
    return json;
}

struct Application : ::testing::Test
{
    ScopedUserData data;
    AppModel model;
    std::unique_ptr<BoundStages> stages;

    void SetUp() override
    {
        // Must come first: BoundStages dereferences the bottom bar and its children straight away.
        model.reset();
        stages = std::make_unique<BoundStages> (model);
    }

    AmpModel& amp() { return *model.project()->amp(); }
};
} // namespace

TEST_F (Application, AFreshTreeHasEveryChildAndWritesThreeMembers)
{
    EXPECT_EQ (model.toString(), "Zunt Desktop");
    EXPECT_EQ (model.bottomBar()->toString(), "BottomBarModel");
    EXPECT_EQ (model.browsePath()->toString(), "BrowsePathModel");
    EXPECT_EQ (model.browsePath()->size(), 0);
    EXPECT_TRUE (model.bottomBar()->getBool ("inputLevelLock"));
    // Set so that the member list below also proves it is left out of the output.
    model.set ("previewing", makeVariant (true), nullptr);
    const Json::Value json = model.serializeToJson();
    // getMemberNames returns the names in sorted order, whatever order they were written in.
    EXPECT_EQ (json.getMemberNames(), (std::vector<std::string> { "bottomBar", "browsePath", "project" }));
    EXPECT_EQ (json["browsePath"], parse (R"({"items": []})"));
}

TEST_F (Application, PreviewingIsNeverWrittenNorRead)
{
    model.deserializeJson (appDocument (browseItems ({})));
    Json::Value withPreviewing = model.serializeToJson();
    EXPECT_FALSE (withPreviewing.isMember ("previewing"));
    // Added by hand, because the model never writes it; reading must skip it as well.
    withPreviewing["previewing"] = true;
    model.deserializeJson (withPreviewing);
    EXPECT_FALSE (model.getBool ("previewing"));
}

TEST_F (Application, TheBottomBarWritesAQuickPresetOnlyOnceItIsSet)
{
    BottomBarModel& bar = *model.bottomBar();
    Json::Value json = bar.serializeToJson();
    EXPECT_EQ (json.getMemberNames(),
               (std::vector<std::string> { "humReduction", "inputLevel", "inputLevelLock", "noisegate", "outputLevel", "roomControl" }));
    // Reading updates only presets the bar already has, so this value is dropped without creating
    // the property.
    json["quickPreset_2"] = "ignored while the bar has no such preset";
    bar.deserializeJson (json);
    EXPECT_FALSE (bar.has ("quickPreset_2"));
    EXPECT_FALSE (bar.serializeToJson().isMember ("quickPreset_2"));

    // Setting the preset creates it. From here on it is written, and a value read from JSON
    // reaches it.
    bar.set ("quickPreset_3", makeVariant ("Lead"), nullptr);
    json = bar.serializeToJson();
    EXPECT_EQ (json["quickPreset_3"], Json::Value ("Lead"));
    EXPECT_FALSE (json.isMember ("quickPreset_1"));
    json["quickPreset_3"] = "Crunch";
    bar.deserializeJson (json);
    EXPECT_EQ (bar.getString ("quickPreset_3"), "Crunch");
    // Six members that are always written plus eight quick presets; the key list names the presets
    // even while they are unset.
    EXPECT_EQ (BottomBarModel::jsonKeys().size(), 14u);
    EXPECT_EQ (BottomBarModel::jsonKeys().back(), "quickPreset_8");
}

TEST_F (Application, TheBottomBarReachesTheEngineStages)
{
    model.deserializeJson (appDocument (browseItems ({})));
    BottomBarModel& bar = *model.bottomBar();
    EXPECT_FALSE (bar.getBool ("inputLevelLock"));
    // The bar converts the position to decibels before it reaches the engine, so the float result
    // is compared with a tolerance.
    EXPECT_NEAR (stages->input.getLevel(), 2.4f, 1e-4f) << "position 0.61 is +2.4 dB";
    EXPECT_NEAR (stages->output.getLevel(), -2.4f, 1e-4f);
    EXPECT_EQ (stages->gate->getParameter (0), 0.3f);
    EXPECT_TRUE (stages->gate->isActive());
    EXPECT_FALSE (stages->room->isActive());

    // The same document without the lock member, to cover reading when it is absent.
    Json::Value absent = appDocument (browseItems ({}));
    absent["bottomBar"].removeMember ("inputLevelLock");
    model.deserializeJson (absent);
    EXPECT_FALSE (bar.getBool ("inputLevelLock")) << "an absent lock reads as false";
}

TEST_F (Application, ABrowsePathReadWithoutItemsGetsOneDefaultItem)
{
    model.deserializeJson (appDocument (browseItems ({ "", "A" })));
    ASSERT_EQ (model.browsePath()->size(), 2);
    EventRecorder events;
    // Registered after the first read, so that only the events of the second one are recorded.
    model.browsePath()->on ("remove", &events, events.listener ("path"));
    model.browsePath()->on ("add", &events, events.listener ("path"));
    LogCapture::instance().clear();

    Json::Value json = appDocument (browseItems ({}));
    // The whole path is taken out, not just its items.
    json.removeMember ("browsePath");
    model.deserializeJson (json);
    ASSERT_EQ (model.browsePath()->size(), 1);
    QMModel& item = *model.browsePath()->modelAt (0);
    EXPECT_EQ (item.toString(), "BrowseItemModel");
    EXPECT_EQ (styled (item.serializeToJson()), styled (parse (R"({"name": "root", "type": "FACTORY", "ampId": ""})")));
    // Two items go and one comes. Both removals report index 0, because the second item moves up
    // once the first has gone.
    ASSERT_EQ (events.lines.size(), 3u);
    // Only the fixed start of the line is compared: "path remove index=0 item=" is 25 characters
    // long, the "add" form 22. What follows describes the item.
    EXPECT_EQ (events.lines[0].substr (0, 25), "path remove index=0 item=");
    EXPECT_EQ (events.lines[1].substr (0, 25), "path remove index=0 item=");
    EXPECT_EQ (events.lines[2].substr (0, 22), "path add index=0 item=");
    EXPECT_EQ (LogCapture::instance().count ("BrowsePath: No BrowseItem, add default one"), 1);

    // Emptying the path by hand adds no default item; writing it then gives an empty array and
    // logs a different message.
    model.browsePath()->removeAt (0);
    EXPECT_EQ (model.serializeToJson()["browsePath"], parse (R"({"items": []})"));
    EXPECT_EQ (LogCapture::instance().count ("BrowsePath: No BrowseItem!!"), 1);
}

TEST_F (Application, TheFirstBrowseItemWithAnAmpNamesTheAmpAndItsIcon)
{
    const fs::path folder = data.writeAmp (data.amps(), "B", "Amp B", "1.4", ampData());
    writeText (folder / "icon.png", "icon B");
    // The first item has no amp, so "B" is taken and "C" is not considered.
    model.deserializeJson (appDocument (browseItems ({ "", "B", "C" })));
    EXPECT_EQ (amp().getString ("ampId"), "B");
    // Only the id and the icon follow the browse path. The name and the parameter values stay
    // those of the document, although the folder's own name is "Amp B".
    EXPECT_EQ (amp().getString ("ampName"), "File amp");
    EXPECT_EQ (amp().controlPanel()->getString ("iconImage"), "data:image/png;base64," + base64Encode ("icon B", 6));
    EXPECT_EQ (amp().sigPath()->blockAt (0)->getParam (15), 0.25f);

    model.deserializeJson (appDocument (browseItems ({ "", "" })));
    EXPECT_EQ (amp().getString ("ampId"), "B") << "no item names an amp: the id stays";
}

TEST_F (Application, ValidationFindsTheFirstInstalledAmpOfTheBrowsePath)
{
    data.writeAmp (data.amps(), "Present", "Present", "1.4", ampData());
    // The name exists in the amps folder but is no directory, so validation has to treat it as
    // missing.
    writeText (data.amps() / "AFile", "a file is no amp folder");
    // One validation case. The code is 0 when an installed amp was found, 1 when no item names an
    // amp, and 2 when amps are named but none is installed. missingFolder is the last missing one
    // met before the search ended.
    struct Row
    {
        const char* label;
        Json::Value path;
        int code;
        const char* missingFolder;
        int errorLines;
    };
    // Each missing amp logs one line and overwrites the path in the result. With "Gone" and "Lost"
    // that makes two lines and the path of "Lost"; with "Gone" and "Present" the code is 0, but
    // the path of "Gone" remains.
    const Row table[] {
        { "no item names an amp", browseItems ({ "", "" }), 1, "", 0 },
        { "no items", browseItems ({}), 1, "", 0 },
        { "the named amp is installed", browseItems ({ "", "Present" }), 0, "", 0 },
        { "the named amp is missing", browseItems ({ "", "Gone" }), 2, "Gone", 1 },
        { "a missing amp, then an installed one", browseItems ({ "Gone", "Present" }), 0, "Gone", 1 },
        { "two missing amps", browseItems ({ "Gone", "Lost" }), 2, "Lost", 2 },
        { "a file in place of the folder", browseItems ({ "AFile" }), 2, "AFile", 1 },
    };
    for (const Row& row : table)
    {
        SCOPED_TRACE (row.label);
        model.deserializeJson (appDocument (row.path));
        // Emptied after the document is read, so that the counts cover validate() alone.
        LogCapture::instance().clear();
        AppModel::ValidateResult result;
        EXPECT_EQ (model.validate (result), row.code);
        EXPECT_EQ (LogCapture::instance().count ("[ERROR] Can not found the AMP: \"File amp\" at path: "), row.errorLines);
        // Without a missing amp there is no path to compare.
        if (row.errorLines > 0)
        {
            EXPECT_EQ (result.ampName, "File amp");
            EXPECT_EQ (result.path, (data.amps() / row.missingFolder).string());
        }
    }
}

TEST_F (Application, TheWholeTreeReadsBackTheSameText)
{
    data.writeAmp (data.amps(), "Present", "Present", "1.4", ampData());
    model.deserializeJson (appDocument (browseItems ({ "", "Present" })));
    // Gives the saved text a quick preset, which a fresh bar would not write.
    model.bottomBar()->set ("quickPreset_1", makeVariant ("Clean"), nullptr);
    const std::string saved = styled (model.serializeToJson());

    AppModel reloaded;
    reloaded.reset();
    BoundStages reloadedStages (reloaded);
    // The second model needs the preset before it reads, or the saved "Clean" would be dropped and
    // the texts would differ.
    reloaded.bottomBar()->set ("quickPreset_1", makeVariant (""), nullptr);
    reloaded.deserializeJson (parse (saved));
    EXPECT_EQ (styled (reloaded.serializeToJson()), saved);
}

namespace
{
/** An application model file, a page set whose category file lists "Default", and that amp. */
struct ModelFiles : Application
{
    // The document under test; it lies in the user folder, apart from the page set's default
    // model.
    fs::path file() const { return data.user() / "appModel_test.json"; }

    void SetUp() override
    {
        // The base fixture has to run first, as it resets the model and binds the stages.
        Application::SetUp();
        // The first amp listed is not installed, so a loader that simply took the first entry
        // would fail.
        writeText (data.config() / "category.json", R"([{"category": "Clean", "amps": [{"id": "NotInstalled"}, {"id": "Default"}]}])");
        // The three sources have different drives: 0.875 in the installed amp, 0.5 in the default
        // model and 0.125 in the file. The value found later tells where the sound came from.
        data.writeAmp (data.amps(), "Default", "Default amp", "1.4", ampData (0.875f), panelData ("Default"));
        writeJson (data.config() / "defaultAppModel.json", appDocument (browseItems ({ "Default" }), 0.5f));
        writeJson (file(), appDocument (browseItems ({ "" }), 0.125f));
    }
};
} // namespace

TEST_F (ModelFiles, AFileIsReadAndThenTheFirstInstalledAmpOfTheCategoryFileLoaded)
{
    ASSERT_TRUE (model.loadFromFile (file().string()));
    EXPECT_FALSE (model.bottomBar()->getBool ("inputLevelLock")) << "the file was read";
    EXPECT_EQ (amp().getString ("ampId"), "Default");
    EXPECT_EQ (amp().getString ("ampName"), "Default amp");
    // The installed amp is loaded after the file and replaces its 0.125, while the bottom bar
    // keeps what the file said.
    EXPECT_EQ (amp().sigPath()->blockAt (0)->getParam (15), 0.875f);
}

TEST_F (ModelFiles, AMissingOrEmptyPathReadsThePageSetsDefaultModel)
{
    for (const std::string& path : { (data.user() / "missing.json").string(), std::string() })
    {
        SCOPED_TRACE ("path \"" + path + "\"");
        // Each pass begins with a reset model and newly bound stages, so the second cannot pass on
        // what the first one loaded.
        model.reset();
        BoundStages bound (model);
        ASSERT_TRUE (model.loadFromFile (path));
        // The test file's own path has an empty ampId, so "Default" here shows that the default
        // model was read.
        EXPECT_EQ (model.browsePath()->modelAt (0)->getString ("ampId"), "Default") << "the default model's path";
        EXPECT_EQ (amp().getString ("ampId"), "Default");
    }
}

TEST_F (ModelFiles, AFileThatCannotBeReadChangesNothing)
{
    ASSERT_TRUE (model.loadFromFile (file().string()));
    // Taken after one good load, so that the comparison covers a filled model and not an empty
    // one.
    const std::string before = styled (model.serializeToJson());
    // Drive 0.9 occurs nowhere else in this fixture; had any part of a bad document been applied,
    // it could show in the comparison.
    Json::Value wrongKind = appDocument (browseItems ({ "" }), 0.9f);
    // An array where a boolean belongs.
    wrongKind["bottomBar"]["inputLevelLock"] = Json::Value (Json::arrayValue);
    Json::Value wrongParameter = appDocument (browseItems ({ "" }), 0.9f);
    // The bad value sits at the end of the fourth block's parameters. A reader that applied values
    // as it met them would already have changed the model by then, so everything has to be checked
    // first.
    wrongParameter["project"]["amp"]["sigPath"]["blocks"]["items"][3]["params"].append (parse (R"({"id": 0, "value": "wide"})"));
    // Broken JSON, valid JSON of the wrong kind, an empty file, and two documents that each have
    // one value of the wrong type.
    for (const std::string& text : { std::string ("{\"project\": "), std::string ("[1, 2]"), std::string (), styled (wrongKind),
                                     styled (wrongParameter) })
    {
        // Shortened, since two of the texts are complete documents.
        SCOPED_TRACE (text.substr (0, 40));
        writeText (file(), text);
        EXPECT_FALSE (model.loadFromFile (file().string()));
        EXPECT_EQ (styled (model.serializeToJson()), before);
    }
}

TEST_F (ModelFiles, WithNoInstalledAmpTheFilesAmpStaysAndNothingIsThrown)
{
    // Both amps in the category file are now missing, so the second loading step finds nothing and
    // the document's own amp stays.
    fs::remove_all (data.amps() / "Default");
    LogCapture::instance().clear();
    // Declared outside the macro, so that the result is still there after the no-throw check.
    bool loaded = false;
    EXPECT_NO_THROW (loaded = model.loadFromFile (file().string()));
    EXPECT_TRUE (loaded);
    EXPECT_EQ (amp().getString ("ampName"), "File amp");
    EXPECT_EQ (amp().sigPath()->blockAt (0)->getParam (15), 0.125f);
    EXPECT_EQ (LogCapture::instance().count ("no amp of the category file is installed"), 1);

    // An installed amp that cannot be loaded is logged the same way.
    data.writeAmp (data.amps(), "Default", "Default amp", "9.0", ampData (0.875f));
    // The folder exists this time but loading it fails. The call still succeeds, and the name is
    // again the one from the document.
    LogCapture::instance().clear();
    EXPECT_NO_THROW (loaded = model.loadFromFile (file().string()));
    EXPECT_TRUE (loaded);
    EXPECT_EQ (amp().getString ("ampName"), "File amp");
    EXPECT_EQ (LogCapture::instance().count ("the default amp Default cannot be loaded (0)"), 1);

    // A missing category file does not make the load fail either.
    fs::remove (data.config() / "category.json");
    EXPECT_NO_THROW (loaded = model.loadFromFile (file().string()));
    EXPECT_TRUE (loaded);
}

TEST_F (ModelFiles, TheBottomBarsDefaultsComeFromThePageSet)
{
    // The opposite of the default model's value, so a change proves that the defaults were
    // applied.
    model.bottomBar()->set ("inputLevelLock", makeVariant (true), nullptr);
    model.bottomBar()->loadDefaults();
    EXPECT_FALSE (model.bottomBar()->getBool ("inputLevelLock"));
    EXPECT_NEAR (stages->input.getLevel(), 2.4f, 1e-4f);

    model.bottomBar()->set ("inputLevelLock", makeVariant (true), nullptr);
    // Defaults that cannot be parsed leave the bar as it is: the lock set just before stays true.
    writeText (data.config() / "defaultAppModel.json", "not JSON");
    model.bottomBar()->loadDefaults();
    EXPECT_TRUE (model.bottomBar()->getBool ("inputLevelLock"));
}

TEST_F (Application, AnApplicationModelPointsTheKnobDetentsAtThePageSet)
{
    // The file name gives the block, "preamp" for "zunt.preamp", and the pid is text here but is
    // looked up as the number 11.
    writeText (data.config() / "preamp.json", R"({"data": {"controls": [{"pid": "11", "stopAt": [0, 0.001, 0.002]}]}})");
    AppModel another;
    // The page set is picked up when a model is reset. The fixture's model was reset before the
    // file was written, hence the second one.
    another.reset();
    EXPECT_EQ (KnobDetents::shared()->stopsOf ("zunt.preamp", 11), (std::vector<float> { 0.0f, 0.001f, 0.002f }));
    // The detents are one shared object, so the folder chosen here would otherwise stay in force
    // for tests that run later.
    KnobDetents::useConfigFolder ("");
}
