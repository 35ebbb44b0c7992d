/*
 * Checks the page set in the build's install folder against the code that reads it. Amps, presets
 * and responses are found by walking their folders, so content added there is checked too.
 * Parameter counts come from blocks made by BlockModel::create, which ties the JSON entries, knob
 * stops and amp controls to the real blocks. The last test leaves the install folder as the
 * source, runs the first-start copy into the temporary user folder and loads the default model
 * from there.
 */
#include "EngineModelSupport.h"
#include "UserDataSupport.h"

#include "AmpModel.h"
#include "AppModel.h"
#include "BlockModel.h"
#include "BottomBarModel.h"
#include "KnobDetents.h"
#include "LevelControlModel.h"
#include "PanelModel.h"
#include "ProjectModel.h"
#include "SigPathModel.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <regex>
#include <set>

using namespace modeltest;
namespace fs = std::filesystem;

namespace
{
/** The page set as the build installs it, read through the helpers with a temporary HOME. */
struct ShippedPageSet : ::testing::Test
{
    // As a member it is built before SetUp runs, so the temporary HOME is in place before the
    // fixture's first call to a helper.
    ScopedUserData data;
    const fs::path html = fs::path (ZUNT_BUILD_INSTALL_FOLDER) / "HTML";

    void SetUp() override { ZuntAmpHelper::useInstallFolder (ZUNT_BUILD_INSTALL_FOLDER); }

    // Parses one file. A failure is reported with its path but does not stop the caller, which
    // goes on with whatever the value then holds. An ASSERT macro could not be used here, because
    // the method returns a value.
    Json::Value json (const fs::path& path) const
    {
        Json::Value value;
        EXPECT_TRUE (ZuntAmpHelper::parseJson (ZuntAmpHelper::readFile (path.string()), value)) << path;
        return value;
    }

    // Searches all levels below the folder. The extension is compared with its leading dot, as in
    // ".json".
    std::vector<fs::path> filesUnder (const fs::path& folder, const std::string& extension) const
    {
        std::vector<fs::path> files;
        for (const auto& entry : fs::recursive_directory_iterator (folder))
            if (entry.is_regular_file() && entry.path().extension() == extension)
                files.push_back (entry.path());
        // Directory iteration has no fixed order; sorting makes each run visit the files in the
        // same one.
        std::sort (files.begin(), files.end());
        return files;
    }

    std::vector<fs::path> factoryAmps() const
    {
        std::vector<fs::path> folders;
        // Takes each entry without asking whether it is a folder, so a loose file in here is
        // checked as an amp and fails.
        for (const auto& entry : fs::directory_iterator (html / "FactoryDefaultAmps"))
            folders.push_back (entry.path());
        std::sort (folders.begin(), folders.end());
        return folders;
    }
};

/** The parameter count of the engine block a path's block id makes. */
int parameterCountOf (const std::string& typeId)
{
    // The block is made only to be asked for its count and is freed on return. An unknown id gives
    // -1, which no index from 0 up is below, so the range checks of the callers fail for it too.
    const std::unique_ptr<BlockModel> block (BlockModel::create (typeId));
    return block != nullptr ? block->getNumParameters() : -1;
}

/** Checks that a block entry lists every parameter of its block in order, with finite values. */
void expectCompleteEntry (const Json::Value& entry)
{
    // The ASSERT lines below leave only this helper, so after a failure the calling test carries
    // on with its next step.
    const std::string typeId = entry["id"].asString();
    SCOPED_TRACE (typeId);
    const int count = parameterCountOf (typeId);
    ASSERT_GT (count, 0) << "a block the effect library makes";
    const Json::Value& params = entry["params"];
    // The impulse loader's entry has one item more than the block has parameters. That item holds
    // the response samples as an array, so the numeric loop below stops before it.
    const int extra = typeId == BlockModel::kImpulseLoaderId ? 1 : 0;
    ASSERT_EQ (int (params.size()), count + extra);
    for (int i = 0; i < count; ++i)
    {
        // The id has to equal the position, because other checks here look a parameter up by its
        // index.
        EXPECT_EQ (params[i]["id"].asInt(), i);
        ASSERT_TRUE (params[i]["value"].isNumeric()) << "parameter " << i;
        EXPECT_TRUE (std::isfinite (params[i]["value"].asDouble()));
    }
    // The flag is stored as text. Json::Value compares the type as well, so a boolean false would
    // not match.
    EXPECT_EQ (entry["selected"], Json::Value ("false"));
}
} // namespace

TEST_F (ShippedPageSet, EveryJsonFileParsesAndTheIdentityIsFortyHexDigits)
{
    const auto files = filesUnder (html, ".json");
    EXPECT_GE (files.size(), 30u);
    // The result is dropped on purpose, as the check sits inside json().
    for (const auto& file : files)
        json (file);
    const std::string id = readBytes (html / "res.id");
    // regex_match has to cover the whole text, so a missing line end, a second line or an
    // uppercase digit fails.
    EXPECT_TRUE (std::regex_match (id, std::regex ("^[0-9a-f]{40}\n$"))) << id;
}

TEST_F (ShippedPageSet, TheConfigFolderHoldsEveryFileThePageAndTheProgramRead)
{
    for (const char* name : { "defaultAppModel.json", "category.json", "cab.json", "IRLoader.json", "BrandFontsLayout.json", "preamp.json",
                              "crunchpreamp.json", "glassypreamp.json", "metalpreamp.json", "poweramp.json", "crunchpoweramp.json",
                              "glassypoweramp.json", "metalpoweramp.json", "Wav/Default.wav" })
        EXPECT_TRUE (fs::is_regular_file (html / "Config" / name)) << name;

    const Json::Value cab = json (html / "Config" / "cab.json");
    const Json::Value& cabinets = cab["data"]["controls"][0]["choices"];
    ASSERT_EQ (cabinets.size(), 30u) << "one per cabinet choice of the cabinet block";
    for (const auto& choice : cabinets)
        EXPECT_FALSE (choice["url"].asString().empty());
    EXPECT_TRUE (json (html / "Config" / "IRLoader.json")["data"]["cabImage"].isString());

    const Json::Value brands = json (html / "Config" / "BrandFontsLayout.json");
    for (const auto& amp : factoryAmps())
    {
        const std::string brand = json (amp / "template.json")["brand"].asString();
        SCOPED_TRACE (brand);
        // Reading a missing member of a const Json::Value gives null, which reads as an empty text
        // or 0. A brand without an entry therefore fails the checks below instead of throwing.
        const Json::Value& parameters = brands[brand]["parameters"];
        EXPECT_FALSE (parameters["font-family"].asString().empty());
        EXPECT_GT (parameters["icon-font-size"].asInt(), 0);
        EXPECT_TRUE (parameters.isMember ("color") || parameters.isMember ("color-preview"));
    }
}

TEST_F (ShippedPageSet, EveryDetentNamesAParameterOfItsBlockAndStopsInsideItsRange)
{
    for (const char* typeId : { "zunt.preamp", "zunt.crunchpreamp", "zunt.glassypreamp", "zunt.metalpreamp", "zunt.poweramp",
                                "zunt.crunchpoweramp", "zunt.glassypoweramp", "zunt.metalpoweramp" })
    {
        SCOPED_TRACE (typeId);
        // Cuts the five characters of "zunt." off, so "zunt.preamp" is looked up in preamp.json.
        const std::string own = std::string (typeId).substr (5) + ".json";
        const Json::Value file = json (html / "Config" / own);
        EXPECT_EQ (file["data"]["type"], Json::Value (typeId));
        const int count = parameterCountOf (typeId);
        for (const auto& control : file["data"]["controls"])
        {
            // The pid is stored as text. std::stoi throws when it does not start with a number,
            // and that fails the test as well.
            const int pid = std::stoi (control["pid"].asString());
            EXPECT_GE (pid, 0);
            EXPECT_LT (pid, count);
            ASSERT_GE (control["stopAt"].size(), 2u);
            for (const auto& stop : control["stopAt"])
            {
                // Stops are positions on the normalised range from 0 to 1, whatever unit the knob
                // shows.
                EXPECT_GE (stop.asDouble(), 0.0);
                EXPECT_LE (stop.asDouble(), 1.0);
            }
        }
    }
    // The process-wide detents read the shipped folder: the preamps' tube choices stop at each tube.
    KnobDetents detents (ZuntAmpHelper::getConfigFolder());
    // The spacing differs by block: the three stops are 0.001 apart here and half the range apart
    // for the metal preamp. The comparison is exact, so the values read have to be these very
    // floats.
    EXPECT_EQ (detents.stopsOf ("zunt.preamp", 11), (std::vector<float> { 0.0f, 0.001f, 0.002f }));
    EXPECT_EQ (detents.stopsOf ("zunt.metalpreamp", 5), (std::vector<float> { 0.0f, 0.5f, 1.0f }));
}

TEST_F (ShippedPageSet, EveryFactoryAmpIsACompleteAmpFolderListedInTheCategories)
{
    const auto amps = factoryAmps();
    ASSERT_GE (amps.size(), 6u);
    std::set<std::string> names;
    // A vector keeps repeats, so an amp listed twice is still seen by the count below.
    std::vector<std::string> listed;
    const Json::Value categories = json (html / "Config" / "category.json");
    for (const auto& category : categories)
        for (const auto& amp : category["amps"])
            listed.push_back (amp["id"].asString());
    // Equal sizes here and exactly one hit per folder below prove that both lists match. With six
    // folders and six listed ids, each found once, there is no room for a repeat or an id without
    // a folder.
    EXPECT_EQ (listed.size(), amps.size());

    for (const auto& folder : amps)
    {
        const std::string id = folder.filename().string();
        SCOPED_TRACE (id);
        EXPECT_TRUE (ZuntAmpHelper::isUuid (id));
        EXPECT_EQ (std::count (listed.begin(), listed.end(), id), 1);
        const Json::Value meta = json (folder / "meta.json");
        // getMemberNames returns the keys sorted, so the expected list is alphabetical. An extra
        // key fails just as a missing one does.
        EXPECT_EQ (meta.getMemberNames(), (std::vector<std::string> { "category", "description", "displayName", "id", "version" }));
        EXPECT_EQ (meta["id"], Json::Value (id));
        EXPECT_EQ (meta["version"], Json::Value ("1.4"));
        EXPECT_EQ (meta["description"], Json::Value ("description for " + meta["displayName"].asString()));
        names.insert (meta["displayName"].asString());
        EXPECT_EQ (readBytes (folder / "icon.png").substr (0, 8), std::string ("\x89PNG\r\n\x1a\n", 8));
        EXPECT_FALSE (fs::exists (folder / ZuntAmpHelper::kUserMarker));
        EXPECT_FALSE (fs::exists (folder / ZuntAmpHelper::kDownloadMarker));

        // Collected anew for each amp, so a control can only point to a block in its own amp's
        // path.
        std::set<std::string> blockIds;
        const Json::Value data = json (folder / "data.json");
        for (const auto& entry : data["sigPath"]["blocks"]["items"])
        {
            expectCompleteEntry (entry);
            // With a start position of 0, rfind looks at the front only, which makes this a test
            // for the prefix.
            EXPECT_EQ (entry["id"].asString().rfind ("zunt.", 0), 0u);
            blockIds.insert (entry["id"].asString());
        }
        const Json::Value controls = json (folder / "template.json")["elements"]["items"];
        ASSERT_EQ (controls.size(), 6u) << "gain, bass, middle, treble, presence, master";
        for (const auto& control : controls)
        {
            EXPECT_EQ (blockIds.count (control["indexID"].asString()), 1u) << control["indexID"];
            // The index has to be below the block's parameter count, so a block with 8 parameters
            // accepts 0 to 7.
            EXPECT_LT (std::stoi (control["paramID"].asString()), parameterCountOf (control["indexID"].asString()));
        }
    }
    EXPECT_EQ (names, (std::set<std::string> { "Acoustic", "Bass", "Clean", "Crunch", "High Gain", "Lead" }));
}

TEST_F (ShippedPageSet, EveryResponseIsAWaveTheLoaderReadsAndItsPresetHoldsTheSameSamples)
{
    std::vector<fs::path> waves = filesUnder (html / "ImpulseResponseLib", ".wav");
    ASSERT_GE (waves.size(), 3u);
    // The default response lies outside the library folder. It gets the same wave checks but has
    // no preset to be compared with.
    waves.push_back (html / "Config" / "Wav" / "Default.wav");
    for (const auto& wave : waves)
    {
        SCOPED_TRACE (wave.filename().string());
        // The loader is handed a bare pointer and no size, so the buffer needs its full length
        // before the call.
        std::vector<float> samples (ZuntAmpHelper::kImpulseLength);
        float rate = 0.0f;
        int bits = 0;
        ASSERT_TRUE (ZuntAmpHelper::loadWavFile (wave.string(), rate, bits, samples.data()));
        EXPECT_EQ (rate, 48000.0f);
        // Energy is the sum of the squared samples: one sample of 1.0 gives 1, and so do four of
        // 0.5. It is summed in double to keep rounding small over many samples.
        double energy = 0.0;
        for (const float s : samples)
            energy += double (s) * s;
        EXPECT_NEAR (energy, 1.0, 1e-3) << "every response as loud as the others";
        // Only waves directly inside the library folder go on to the preset check; Default.wav has
        // the parent folder Wav and stops here.
        if (wave.parent_path().filename() != "ImpulseResponseLib")
            continue;

        // Wave and preset are paired by file name without extension, so renaming one means
        // renaming the other.
        const fs::path presetFile = html / "FactoryDefaultLocalPresets" / "zunt.IRLoader" / (wave.stem().string() + ".json");
        const Json::Value preset = json (presetFile);
        expectCompleteEntry (preset);
        EXPECT_EQ (preset["wavSampleRate"].asFloat(), rate);
        EXPECT_EQ (preset["wavBitDepth"].asInt(), bits);
        // Index 8 is the extra item that follows the loader's ordinary parameters.
        const Json::Value& response = preset["params"][8]["value"];
        ASSERT_EQ (response.size(), samples.size());
        // Samples have to match exactly, so the JSON text must carry enough digits to give back
        // the same float. ASSERT ends the test at the first difference instead of reporting each
        // sample.
        for (Json::ArrayIndex i = 0; i < response.size(); ++i)
            ASSERT_EQ (response[i].asFloat(), samples[i]) << "sample " << i;
    }
}

TEST_F (ShippedPageSet, EveryLocalPresetAppliesToABlockOfItsType)
{
    for (const auto& folder : fs::directory_iterator (html / "FactoryDefaultLocalPresets"))
        for (const auto& file : filesUnder (folder.path(), ".json"))
        {
            SCOPED_TRACE (file.string());
            const Json::Value preset = json (file);
            const std::string typeId = preset["id"].asString();
            // The numbered equalisers share one folder: "zunt.eq1" and "zunt.eq2" both belong in
            // "zunt.eq". The last character is dropped only for ids that contain "eq".
            const std::string folderType = typeId.find ("eq") != std::string::npos ? typeId.substr (0, typeId.size() - 1) : typeId;
            EXPECT_EQ (folder.path().filename().string(), folderType);
            EXPECT_EQ (preset["name"], Json::Value (file.stem().string()));
            expectCompleteEntry (preset);

            // A new block for each preset, so no value from the one before can hide a parameter
            // that was not applied.
            const std::unique_ptr<BlockModel> block (BlockModel::create (typeId));
            ASSERT_NE (block, nullptr);
            ASSERT_NO_THROW (block->deserializeJson (preset));
            // Runs over the block's own count, which leaves out the loader's sample array.
            for (int i = 0; i < block->getNumParameters(); ++i)
                EXPECT_EQ (block->getParam (i), preset["params"][i]["value"].asFloat()) << "parameter " << i;
        }
}

TEST_F (ShippedPageSet, TheFirstStartInstallsTheFactoryContentAndLoadsTheDefaultModel)
{
    // This has to run first, since the comparisons below read what it puts into the user folder.
    ZuntAmpHelper::prepareUserFolders();
    // The amps are compared by the size of the tree only, the impulse responses by the trees
    // themselves.
    EXPECT_EQ (treeOf (data.amps()).size(), treeOf (html / "FactoryDefaultAmps").size());
    EXPECT_EQ (treeOf (data.user() / "ImpulseResponseLib"), treeOf (html / "ImpulseResponseLib"));
    EXPECT_EQ (readBytes (data.user() / "defaultAppModel.json"), readBytes (html / "Config" / "defaultAppModel.json"));

    AppModel model;
    model.reset();
    ASSERT_TRUE (model.loadFromFile (""));
    // The reference points into the model and is valid only as long as the model keeps this amp.
    AmpModel& amp = *model.project()->amp();
    const std::string defaultId = ZuntAmpHelper::getDefaultAmpId();
    EXPECT_EQ (amp.getString ("ampId"), defaultId);
    EXPECT_EQ (amp.getString ("ampName"), "Clean");
    EXPECT_EQ (amp.controlPanel()->getString ("iconImage"), ZuntAmpHelper::ampIconDataUrl (defaultId));
    EXPECT_GE (amp.getPanelControlCount(), 6);
    AppModel::ValidateResult result;
    EXPECT_EQ (model.validate (result), 0) << "the default model's browse path names an installed amp";
    EXPECT_NEAR (model.bottomBar()->inputLevel()->getFloat ("level"), 0.49f, 1e-6f) << "0 dB";
    EXPECT_TRUE (model.bottomBar()->getBool ("inputLevelLock"));
}
