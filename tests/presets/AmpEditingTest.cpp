#include "PresetStoreSupport.h"

#include "BlockModel.h"

using namespace presettest;

namespace
{
const std::string kIcon = base64Encode ("new icon", 8);

struct AmpEditing : ::testing::Test, StoreFolders
{
    BoundStore bound;
    PresetManager& store = bound.store;

    void SetUp() override
    {
        writeCategories ({ { "Clean", { "C1" } }, { "Crunch", { "K1", "K2" } }, { "Lead", {} } });
        writeFixtureAmps();
        store.initCategories();
        store.loadAmp ("C1");
    }

    void writeFixtureAmps() const
    {
        writeAmp ("C1", "Clean");
        writeAmp ("K1", "Crunch");
        writeAmp ("K2", "Crunch");
        writeAmp ("U1", "Lead", Marker::user);
    }

    std::vector<std::string> listed (const std::string& category) const
    {
        for (const auto& [name, ids] : index())
            if (name == category)
                return ids;
        return {};
    }
    Json::Value metaOf (const std::string& id) const { return jsonAt (amps() / id / "meta.json"); }
};
} // namespace

TEST_F (AmpEditing, SavingTheCurrentAmpWritesItsFolderAndTellsOtherInstances)
{
    PresetList other;
    ASSERT_TRUE (other.load());
    const std::string indexBefore = readBytes (indexFile());
    bound.amp().sigPath()->blockAt (0)->setParam (15, 0.75f, nullptr);

    EXPECT_TRUE (store.saveAmp (kIcon));
    EXPECT_FLOAT_EQ (jsonAt (amps() / "C1" / "data.json")["sigPath"]["blocks"]["items"][0]["params"][15]["value"].asFloat(), 0.75f);
    EXPECT_EQ (readBytes (amps() / "C1" / "icon.png"), "new icon");
    EXPECT_EQ (readBytes (indexFile()), indexBefore);
    EXPECT_FALSE (other.isFileUnchanged()) << "the index file was written again";

    bound.amp().set ("ampId", makeVariant ("../C1"), nullptr);
    EXPECT_FALSE (store.saveAmp (kIcon));
}

TEST_F (AmpEditing, SaveAsMakesAUserAmpInTheRequestedCategory)
{
    const std::string id = store.saveAmpAs ("New amp", "Lead", kIcon);
    ASSERT_TRUE (ZuntAmpHelper::isUuid (id)) << id;
    EXPECT_EQ (listed ("Lead"), (std::vector<std::string> { "U1", id }));
    EXPECT_EQ (metaOf (id)["category"], "Lead");
    EXPECT_EQ (metaOf (id)["displayName"], "New amp");
    EXPECT_TRUE (fs::exists (amps() / id / ZuntAmpHelper::kUserMarker));
    EXPECT_EQ (readBytes (amps() / id / "icon.png"), "new icon");

    const std::string custom = store.saveAmpAs ("Custom amp", "custom", kIcon);
    EXPECT_EQ (listed ("custom"), (std::vector<std::string> { custom }));
    EXPECT_EQ (metaOf (custom)["category"], "custom");

    const auto folders = modeltest::treeOf (amps());
    const std::string indexBefore = readBytes (indexFile());
    EXPECT_EQ (store.saveAmpAs ("Lost amp", "Nowhere", kIcon), "");
    EXPECT_EQ (store.saveAmpAs ("Lost amp", "", kIcon), "");
    EXPECT_EQ (modeltest::treeOf (amps()), folders);
    EXPECT_EQ (readBytes (indexFile()), indexBefore);
}

TEST_F (AmpEditing, CopyingTwiceGivesTwoNewAmpsAtTheEndOfTheCategory)
{
    ASSERT_TRUE (store.duplicateAmp ("K1", "Clean"));
    ASSERT_TRUE (store.duplicateAmp ("K1", "Clean"));
    const auto clean = listed ("Clean");
    ASSERT_EQ (clean.size(), 3u);
    EXPECT_EQ (clean[0], "C1");
    EXPECT_NE (clean[1], clean[2]);
    for (const std::string& copy : { clean[1], clean[2] })
    {
        SCOPED_TRACE (copy);
        EXPECT_TRUE (ZuntAmpHelper::isUuid (copy));
        EXPECT_EQ (metaOf (copy)["displayName"], "Amp K1");
        EXPECT_EQ (metaOf (copy)["category"], "Clean");
        EXPECT_EQ (readBytes (amps() / copy / "icon.png"), "icon of K1");
        EXPECT_TRUE (fs::exists (amps() / copy / ZuntAmpHelper::kUserMarker));
    }
    EXPECT_EQ (listed ("Crunch"), (std::vector<std::string> { "K1", "K2" }));
    EXPECT_EQ (bound.amp().getString ("ampId"), "C1") << "the current amp is not the copy's";
}

TEST_F (AmpEditing, ACopyThatCannotBeMadeChangesNothing)
{
    writeText (amps() / "Broken" / "meta.json", R"({"id": "Broken", "version": "1.4"})");
    writeText (amps() / "Broken" / "data.json", "{");
    const auto folders = modeltest::treeOf (amps());
    const std::string indexBefore = readBytes (indexFile());
    for (const auto& [id, category] : std::vector<std::pair<std::string, std::string>> {
             { "missing", "Clean" }, { "Broken", "Clean" }, { "K1", "Nowhere" } })
    {
        SCOPED_TRACE (id + " into " + category);
        EXPECT_FALSE (store.duplicateAmp (id, category));
        EXPECT_EQ (modeltest::treeOf (amps()), folders);
        EXPECT_EQ (readBytes (indexFile()), indexBefore);
    }
}

TEST_F (AmpEditing, MovingAnAmpFilesItAtTheEndOfAKnownCategory)
{
    struct Case
    {
        std::string amp, category;
        bool result;
        std::vector<std::pair<std::string, std::vector<std::string>>> listedAfter;
        std::string metaCategory;
    };
    const std::vector<Case> cases {
        { "K1", "Crunch", true, { { "Crunch", { "K2", "K1" } } }, "Crunch" },
        { "U1", "Clean", true, { { "Clean", { "C1", "U1" } }, { "Lead", {} } }, "Clean" },
        { "C1", "custom", true, { { "Clean", {} }, { "custom", { "C1" } } }, "custom" },
        { "K2", "Nowhere", false, { { "Crunch", { "K1", "K2" } } }, "Crunch" },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.amp + " to " + c.category);
        fs::remove (indexFile());
        writeFixtureAmps();
        store.initCategories();

        EXPECT_EQ (store.setAmpCategory (c.amp, c.category), c.result);
        for (const auto& [category, ids] : c.listedAfter)
            EXPECT_EQ (listed (category), ids) << category;
        EXPECT_EQ (metaOf (c.amp)["category"], c.metaCategory);
        EXPECT_EQ (store.getCategoryOfAmp (c.amp), c.result ? c.category : c.metaCategory);
    }
}

TEST_F (AmpEditing, RenamingWritesTheMetaOnlyWhenThereIsOne)
{
    PresetList other;
    ASSERT_TRUE (other.load());
    store.renameAmp ("C1", "Sparkle");
    EXPECT_EQ (metaOf ("C1")["displayName"], "Sparkle");
    EXPECT_EQ (bound.amp().getString ("ampName"), "Amp C1") << "the current amp's model is not changed";
    EXPECT_FALSE (other.isFileUnchanged());

    ASSERT_TRUE (other.load());
    fs::remove (amps() / "U1" / "meta.json");
    store.renameAmp ("U1", "Ghost");
    EXPECT_FALSE (fs::exists (amps() / "U1" / "meta.json"));
    EXPECT_FALSE (other.isFileUnchanged()) << "the index file is written back all the same";
}

TEST_F (AmpEditing, DeletingAFactoryAmpTakesItOutOfTheListsAndTheIndex)
{
    store.deleteAmp ("K1");
    EXPECT_FALSE (fs::exists (amps() / "K1"));
    EXPECT_EQ (idsOf (PresetManager::getFactoryDefaultAmps()), (std::vector<std::string> { "C1", "K2" }));
    EXPECT_EQ (listed ("Crunch"), (std::vector<std::string> { "K2" }));
    EXPECT_EQ (idsOf (store.getCategories()), (std::vector<std::string> { "C1", "K2", "U1" }));
}

TEST_F (AmpEditing, ReorderAndCustomFilingGoThroughTheIndex)
{
    EXPECT_TRUE (store.reorderAmp ("Crunch", 1, 0));
    EXPECT_EQ (listed ("Crunch"), (std::vector<std::string> { "K2", "K1" }));
    EXPECT_FALSE (store.reorderAmp ("Crunch", 2, 0));
    EXPECT_TRUE (store.addCustomAmp ("DOWNLOADED"));
    EXPECT_EQ (store.getCategoryOfAmp ("DOWNLOADED"), "custom");
    EXPECT_FALSE (store.addCustomAmp ("../DOWNLOADED"));
    EXPECT_EQ (listed ("custom"), (std::vector<std::string> { "DOWNLOADED" }));
}
