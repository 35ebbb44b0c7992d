#include "PresetStoreSupport.h"

#include "BlockModel.h"
#include "BottomBarModel.h"

using namespace presettest;

namespace
{
struct AmpQueries : ::testing::Test, StoreFolders
{
    BoundStore bound;
    PresetManager& store = bound.store;
};

/** A unit whose cache holds 25 presets, preset n named "slot n". */
class FakeUnit : public IUnitDeviceContext
{
public:
    explicit FakeUnit (bool readOut) : readOutFlag (readOut), presets (Json::arrayValue)
    {
        for (int slot = 0; slot < kSlotCount; ++slot)
        {
            Json::Value preset (Json::objectValue);
            preset["data"] = modeltest::ampData (0.01f * float (slot));
            preset["template"] = modeltest::panelData ("unit");
            preset["meta"]["displayName"] = "slot " + std::to_string (slot);
            preset["meta"]["id"] = "W4-slot-" + std::to_string (slot);
            preset["meta"]["version"] = "1.4";
            preset["icon"] = ZuntAmpHelper::kPngDataUrlPrefix;
            presets.append (preset);
        }
    }
    bool isReadOut() const override { return readOutFlag; }
    Json::Value& cachedPresets() override { return presets; }

    bool readOutFlag;
    Json::Value presets;
};

Json::Value blocksData (const std::string& itemsJson)
{
    return parse (R"({"sigPath": {"blocks": {"items": )" + itemsJson + "}}}");
}
} // namespace

TEST_F (AmpQueries, TheAmpListsSortFoldersByNameAndFilterThemByMarker)
{
    writeAmp ("z", "", Marker::factory);
    writeAmp ("a", "", Marker::download);
    writeAmp ("M", "", Marker::user);
    writeAmp ("B", "", Marker::factory, "renamed folder");
    writeAmp ("../outside", "", Marker::factory, "unsafe");
    writeText (amps() / "no meta" / "data.json", "{}");
    writeText (amps() / "not json" / "meta.json", "{");
    writeAmp ("hidden", "", Marker::user, ".hidden");

    EXPECT_EQ (idsOf (PresetManager::getFactoryDefaultAmps()), (std::vector<std::string> { "B", "z" })) << "folders renamed folder, z";
    EXPECT_EQ (idsOf (PresetManager::getCustomAmps()), (std::vector<std::string> { "hidden", "M", "a" }));
    EXPECT_EQ (idsOf (PresetManager::getDownloadAmps()), (std::vector<std::string> { "a" }));
}

TEST_F (AmpQueries, AmpDataHoldsTheFilesThatParse)
{
    const fs::path folder = writeAmp ("A", "Clean");
    fs::remove (folder / "template.json");
    writeText (folder / "data.json", "{broken");
    writeText (amps() / "B" / "template.json", R"({"t": 1})");

    Json::Value onlyMeta (Json::objectValue);
    onlyMeta["meta"] = jsonAt (folder / "meta.json");
    EXPECT_EQ (store.getAmpData ("A"), onlyMeta);
    EXPECT_EQ (store.getAmpData ("B"), parse (R"({"template": {"t": 1}})"));
    EXPECT_EQ (store.getAmpData ("missing"), Json::Value (Json::objectValue));
}

TEST_F (AmpQueries, ActiveBlocksNameTheActiveTypesAndTheCabinetsFirstParameter)
{
    const fs::path folder = writeAmp ("A", "Clean");
    writeJson (folder / "data.json", blocksData (R"([
        {"id": "zunt.preamp", "name": "Pre", "isActive": true, "selected": "false", "params": []},
        {"id": "zunt.eq1", "name": "EQ", "isActive": false, "selected": "false", "params": []},
        {"id": "zunt.cab", "name": "Cab", "isActive": true, "selected": "false", "params": [{"id": 0, "value": 0.5}]}])"));
    ASSERT_TRUE (store.loadAmp ("A"));
    EXPECT_EQ (store.getActiveBlocks(), "zunt.preamp,zunt.cab(0.500000)");

    bound.amp().sigPath()->blockAt (0)->set ("isActive", makeVariant (false), nullptr);
    bound.amp().sigPath()->blockAt (2)->setParam (0, 0.25f, nullptr);
    EXPECT_EQ (store.getActiveBlocks(), "zunt.cab(0.250000)");
    bound.amp().sigPath()->blockAt (2)->set ("isActive", makeVariant (false), nullptr);
    EXPECT_EQ (store.getActiveBlocks(), "");
}

TEST_F (AmpQueries, CurrentAmpDataShowsTheNameNotYetSaved)
{
    writeAmp ("A", "Clean");
    ASSERT_TRUE (store.loadAmp ("A"));
    bound.amp().set ("ampName", makeVariant ("Unsaved name"), nullptr);

    const Json::Value result = store.getCurrentAmpData();
    Json::Value meta = jsonAt (amps() / "A" / "meta.json");
    meta["displayName"] = "Unsaved name";
    EXPECT_EQ (result["meta"], meta);
    EXPECT_EQ (result["data"], bound.amp().serializeToJson());
    EXPECT_EQ (result["template"], bound.amp().controlPanel()->serializeToJson());
    EXPECT_EQ (jsonAt (amps() / "A" / "meta.json")["displayName"], "Amp A") << "the file is not changed";

    fs::remove (amps() / "A" / "meta.json");
    EXPECT_EQ (store.getCurrentAmpData(), Json::Value (Json::objectValue));
}

TEST_F (AmpQueries, AUnitPresetLoadsFromItsSlotOnlyForModelAndTypeZeroToFour)
{
    FakeUnit unit (true);
    ASSERT_TRUE (store.loadRemotePreset (unit.presets, 2, 3));
    EXPECT_EQ (bound.amp().getString ("ampName"), "slot 17");
    EXPECT_TRUE (bound.amp().getBool ("is_remote"));
    EXPECT_EQ (bound.amp().getInt ("model"), 2);
    EXPECT_EQ (bound.amp().getInt ("type"), 3);

    const std::string before = modeltest::snapshotOf (bound.amp());
    const std::vector<std::pair<int, int>> refused { { -1, 0 }, { 5, 0 }, { 0, 5 }, { 0, -1 }, { 4, 5 }, { 2147483647, 2147483647 } };
    for (const auto& [model, type] : refused)
    {
        SCOPED_TRACE (std::to_string (model) + ", " + std::to_string (type));
        EXPECT_FALSE (store.loadRemotePreset (unit.presets, model, type));
        EXPECT_FALSE (store.makeRemotePreset (&unit, "name", model, type, ""));
        EXPECT_EQ (modeltest::snapshotOf (bound.amp()), before);
    }
    Json::Value shortList = unit.presets;
    shortList.resize (10);
    EXPECT_FALSE (store.loadRemotePreset (shortList, 2, 3));
    EXPECT_EQ (modeltest::snapshotOf (bound.amp()), before);
}

TEST_F (AmpQueries, AnAmpOfTheUnitIsReportedFromTheUnitsCacheWhileItIsReadOut)
{
    auto unit = std::make_shared<FakeUnit> (true);
    ASSERT_TRUE (store.loadRemotePreset (unit->presets, 4, 1));

    store.setDeviceContextSource ([&] { return unit; });
    EXPECT_EQ (store.getCurrentAmpData(), unit->presets[9]);
    unit->readOutFlag = false;
    EXPECT_EQ (store.getCurrentAmpData(), Json::Value (Json::objectValue));
    store.setDeviceContextSource ([] { return std::shared_ptr<IUnitDeviceContext>(); });
    EXPECT_EQ (store.getCurrentAmpData(), Json::Value (Json::objectValue));

    unit->readOutFlag = true;
    EXPECT_TRUE (store.makeRemotePreset (unit.get(), "Stored", 1, 0, ""));
    EXPECT_EQ (unit->presets[1]["meta"]["displayName"], "Stored");
    EXPECT_EQ (unit->presets[1]["data"], bound.amp().serializeToJson());
    unit->readOutFlag = false;
    EXPECT_FALSE (store.makeRemotePreset (unit.get(), "Not stored", 1, 0, ""));
    EXPECT_FALSE (store.makeRemotePreset (nullptr, "Not stored", 1, 0, ""));
    EXPECT_EQ (unit->presets[1]["meta"]["displayName"], "Stored");
}

TEST_F (AmpQueries, TheStateFileRoundTripsTheApplicationModel)
{
    writeAmp ("A", "Clean");
    ASSERT_TRUE (store.loadAmp ("A"));
    bound.amp().sigPath()->blockAt (0)->setParam (15, 0.875f, nullptr);
    ASSERT_TRUE (store.saveState());
    const fs::path stateFile = user() / "appModel_0A1B2C3D-0000-4000-8000-00000000CAFE.json";
    EXPECT_EQ (jsonAt (stateFile), bound.app.serializeToJson());

    BoundStore other;
    other.store.loadState();
    EXPECT_EQ (other.app.serializeToJson()["project"], bound.app.serializeToJson()["project"]);
    EXPECT_EQ (other.app.serializeToJson()["bottomBar"], bound.app.serializeToJson()["bottomBar"]);
}

TEST_F (AmpQueries, AStateFileThatIsNoModelChangesNothing)
{
    writeAmp ("A", "Clean");
    ASSERT_TRUE (store.loadAmp ("A"));
    const fs::path stateFile = user() / "appModel_0A1B2C3D-0000-4000-8000-00000000CAFE.json";
    for (const std::string text : { "", "[1, 2", R"({"bottomBar": {"inputLevelLock": [1]}, "project": {"ampName": "X"}})" })
    {
        SCOPED_TRACE (text);
        writeText (stateFile, text);
        const std::string before = styled (bound.app.serializeToJson());
        store.loadState();
        EXPECT_EQ (styled (bound.app.serializeToJson()), before);
    }

    PresetManager unnamed;
    unnamed.setAppModel (&bound.app);
    unnamed.setProcessorId ("not-a-uuid");
    const auto before = modeltest::treeOf (user());
    EXPECT_FALSE (unnamed.saveState());
    EXPECT_EQ (modeltest::treeOf (user()), before);
}

TEST_F (AmpQueries, RestoringWithoutAStateFallsBackToTheFirstAmpThatLoadsOrStaysEmpty)
{
    // No state file, no default model in the page set, no amp: nothing to load, nothing thrown.
    EXPECT_FALSE (store.restoreState());
    EXPECT_EQ (bound.amp().getString ("ampId"), "");

    writeAmp ("b", "Clean");
    writeAmp ("a", "Clean");
    writeText (amps() / "a" / "data.json", "{damaged");
    writeAmp ("c", "Clean");
    EXPECT_TRUE (store.restoreState());
    EXPECT_EQ (bound.amp().getString ("ampId"), "b") << "in name order, after the one that cannot be loaded";
}

TEST_F (AmpQueries, RestoringFindsTheStateFileTheStoreWrote)
{
    writeAmp ("b", "Clean");
    writeAmp ("a", "Clean");
    ASSERT_TRUE (store.loadAmp ("b"));
    ASSERT_TRUE (store.saveState());

    BoundStore restored;
    EXPECT_TRUE (restored.store.restoreState());
    EXPECT_EQ (restored.amp().serializeToJson(), bound.amp().serializeToJson());
}
