/*
 * Checks the ZuntAmpHelper functions that build paths, read and write files, make ids and time
 * stamps, and pick an amp, along with the Base64 pair. Path builders return strings and answer a
 * refused name with an empty string, which the file functions then have to turn down. Tests that
 * touch the disk use the fixture's folders, lay out files with the support functions and mostly
 * read results back with readBytes or treeOf, so a helper is seldom judged by its own output. Id,
 * time, Base64 and plain joining tests need no folders and use TEST.
 */
#include "EngineModelSupport.h"
#include "UserDataSupport.h"

#include "ZuntAmpHelper.h"

#include <gtest/gtest.h>

#include <ctime>
#include <random>
#include <regex>
#include <set>

using namespace modeltest;
namespace fs = std::filesystem;

namespace
{
// GoogleTest builds a new fixture object for each test, so `data` is constructed before the body
// runs and destroyed after it. No test may count on files another one wrote.
struct UserData : ::testing::Test
{
    ScopedUserData data;
};

// The helper takes and returns strings while the expectations are built as fs::path; this is the
// one conversion between them.
std::string text (const fs::path& path)
{
    return path.string();
}
} // namespace

TEST_F (UserData, EveryFolderAndFileHasItsPlaceUnderTheDocumentsOrThePageSet)
{
    const fs::path documents = data.documents();
    const fs::path user = documents / "Zunt";
    const fs::path html = data.installFolder() / "HTML";
    // Has to be an upper-case UUID: getAppModelStatePath returns an empty string for other shapes,
    // and the "state" row would then fail.
    const std::string id = "0A1B2C3D-0000-4000-8000-00000000ABCD";
    struct Row
    {
        const char* label;
        std::string built;
        fs::path expected;
    };
    // The getters run while this table is initialised, before the loop starts, so the check for an
    // empty home folder at the end covers every builder called here.
    const Row table[] {
        { "user", ZuntAmpHelper::getUserFolder(), user },
        { "legacy", ZuntAmpHelper::getLegacyUserFolder(), documents / "ZuntVst" },
        { "amps", ZuntAmpHelper::getAmpsFolder(), user / "GlobalPresets" },
        { "amp", ZuntAmpHelper::getAmpFolder ("Amp 1"), user / "GlobalPresets" / "Amp 1" },
        { "meta", ZuntAmpHelper::getAmpMetaPath ("Amp 1"), user / "GlobalPresets" / "Amp 1" / "meta.json" },
        { "module presets", ZuntAmpHelper::getModulePresetsFolder(), user / "ModulePresets" },
        { "module preset folder", ZuntAmpHelper::getModulePresetFolder ("zunt.eq"), user / "ModulePresets" / "zunt.eq" },
        { "module preset", ZuntAmpHelper::getModulePresetPath ("zunt.eq", "Warm"), user / "ModulePresets" / "zunt.eq" / "Warm.json" },
        { "responses", ZuntAmpHelper::getImpulseResponseFolder(), user / "ImpulseResponseLib" },
        { "warehouse", ZuntAmpHelper::getWarehouseFolder ("W4"), user / "RemotePresetsWarehouse" / "W4" },
        { "state", ZuntAmpHelper::getAppModelStatePath (id), user / ("appModel_" + id + ".json") },
        { "user app model", ZuntAmpHelper::getUserAppModelPath(), user / "defaultAppModel.json" },
        { "page set", ZuntAmpHelper::getPageSetFolder(), html },
        { "config", ZuntAmpHelper::getConfigFolder(), html / "Config" },
        { "factory amps", ZuntAmpHelper::getFactoryAmpsFolder(), html / "FactoryDefaultAmps" },
        { "factory presets", ZuntAmpHelper::getFactoryLocalPresetsFolder(), html / "FactoryDefaultLocalPresets" },
        { "factory responses", ZuntAmpHelper::getFactoryImpulseResponseFolder(), html / "ImpulseResponseLib" },
        { "factory app model", ZuntAmpHelper::getFactoryAppModelPath(), html / "Config" / "defaultAppModel.json" },
    };
    for (const Row& row : table)
    {
        SCOPED_TRACE (row.label);
        EXPECT_EQ (row.built, text (row.expected));
    }
    // Building paths creates nothing.
    EXPECT_TRUE (treeOf (data.homeFolder()).empty());
}

// The documents folder can have a localised name, so it must come from user-dirs.dirs and not from
// a fixed "Documents". The current and the legacy folder both follow it.
TEST_F (UserData, TheDocumentsFolderIsTheOneTheUsersDirectoriesFileNames)
{
    fs::create_directories (data.homeFolder() / "Dokumente");
    // $HOME is written literally and has to be expanded by the helper. The desktop entry comes
    // first, so taking the first line instead of looking for the key would give the wrong folder.
    writeText (data.homeFolder() / ".config" / "user-dirs.dirs", "XDG_DESKTOP_DIR=\"$HOME/Desktop\"\nXDG_DOCUMENTS_DIR=\"$HOME/Dokumente\"\n");
    EXPECT_EQ (ZuntAmpHelper::getUserFolder(), text (data.homeFolder() / "Dokumente" / "Zunt"));
    EXPECT_EQ (ZuntAmpHelper::getLegacyUserFolder(), text (data.homeFolder() / "Dokumente" / "ZuntVst"));
}

TEST (ZuntAmpHelperPaths, JoinAddsOneSeparatorWhateverTheFolderEndsWith)
{
    EXPECT_EQ (ZuntAmpHelper::joinPath ("/a/b", "c"), "/a/b/c");
    EXPECT_EQ (ZuntAmpHelper::joinPath ("/a/b/", "c"), "/a/b/c");
    // A trailing backslash counts as a separator too, so no slash is added after it.
    EXPECT_EQ (ZuntAmpHelper::joinPath ("C:\\a\\", "c"), "C:\\a\\c");
    // joinPath does not check its input: an empty folder yields a path at the file system root.
    // pathIn answers an empty string there, and also for a part that climbs out of the folder.
    EXPECT_EQ (ZuntAmpHelper::joinPath ("", "c"), "/c");
    EXPECT_EQ (ZuntAmpHelper::pathIn ("", "c"), "");
    EXPECT_EQ (ZuntAmpHelper::pathIn ("/a", "../c"), "");
}

TEST_F (UserData, APartThatIsNoSinglePathComponentBuildsNoPath)
{
    // The string with the NUL needs its explicit length 3; built from the bare literal it would
    // end at the NUL and become the acceptable name "a". The last entry is one character over the
    // limit of 255.
    const std::string refused[] { "", ".", "..", "../x", "a/b", "a\\b", "..\\..\\x", "/", "x\n", std::string ("a\0b", 3),
                                  std::string (256, 'a') };
    for (const std::string& part : refused)
    {
        SCOPED_TRACE ("part: " + part);
        EXPECT_FALSE (ZuntAmpHelper::isPathComponent (part));
        EXPECT_EQ (ZuntAmpHelper::getAmpFolder (part), "");
        EXPECT_EQ (ZuntAmpHelper::getAmpMetaPath (part), "");
        EXPECT_EQ (ZuntAmpHelper::getModulePresetFolder (part), "");
        // Both arguments are checked on their own: here the module id is bad and the name good, on
        // the next line the other way round.
        EXPECT_EQ (ZuntAmpHelper::getModulePresetPath (part, "name"), "");
        EXPECT_EQ (ZuntAmpHelper::getModulePresetPath ("zunt.eq", part), "");
        EXPECT_EQ (ZuntAmpHelper::getWarehouseFolder (part), "");
        EXPECT_EQ (ZuntAmpHelper::getAppModelStatePath (part), "");
        // A refused name gets the same answer as an amp without an icon, the bare prefix, not an
        // empty string.
        EXPECT_EQ (ZuntAmpHelper::ampIconDataUrl (part), ZuntAmpHelper::kPngDataUrlPrefix);
        EXPECT_EQ (ZuntAmpHelper::getAmpDisplayName (part), "");
    }
    // The accepted side of the limits: 255 characters still pass, and leading dots are fine as
    // long as the whole name is not "." or "..".
    EXPECT_TRUE (ZuntAmpHelper::isPathComponent (std::string (255, 'a')));
    EXPECT_TRUE (ZuntAmpHelper::isPathComponent ("..a"));
}

TEST_F (UserData, TheStateFileOfAnInstanceNeedsAnIdOfTheUuidShape)
{
    // Near misses, in order: lower-case digits, 35 characters instead of 36, a 0 in place of the
    // first hyphen, and a G that is no hex digit. The last one is a plain word.
    const std::string refused[] { "0a1b2c3d-0000-4000-8000-00000000abcd", "0A1B2C3D-0000-4000-8000-00000000ABC",
                                  "0A1B2C3D00000-4000-8000-00000000ABCD", "0A1B2C3D-0000-4000-8000-00000000ABCG", "instance" };
    for (const std::string& id : refused)
    {
        SCOPED_TRACE (id);
        EXPECT_FALSE (ZuntAmpHelper::isUuid (id));
        EXPECT_EQ (ZuntAmpHelper::getAppModelStatePath (id), "");
    }
}

TEST (ZuntAmpHelperIds, NewIdsAreUpperCaseUuidsAndDiffer)
{
    const std::regex shape ("^[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}$");
    // A set drops duplicates, so a size of 200 after 200 inserts means no id came twice.
    std::set<std::string> seen;
    for (int i = 0; i < 200; ++i)
    {
        const std::string id = ZuntAmpHelper::createUuid();
        ASSERT_TRUE (std::regex_match (id, shape)) << id;
        EXPECT_TRUE (ZuntAmpHelper::isUuid (id));
        seen.insert (id);
    }
    EXPECT_EQ (seen.size(), 200u);
}

TEST (ZuntAmpHelperIds, TheTimeStampIsTheCurrentUtcTime)
{
    // The stamp has whole seconds, as these two readings have, so the bounds are inclusive: with
    // before = 100 and after = 101 the stamp may read 100 or 101.
    const std::time_t before = std::time (nullptr);
    const std::string stamp = ZuntAmpHelper::currentIsoTime();
    const std::time_t after = std::time (nullptr);
    // The pattern insists on two-digit fields; strptime below would also accept a number without
    // its leading zero.
    ASSERT_TRUE (std::regex_match (stamp, std::regex ("^[0-9]{4}-[01][0-9]-[0-3][0-9]T[0-2][0-9]:[0-5][0-9]:[0-6][0-9]Z$"))) << stamp;
    std::tm parts {};
    ASSERT_NE (::strptime (stamp.c_str(), "%Y-%m-%dT%H:%M:%SZ", &parts), nullptr);
    // timegm reads the fields as UTC. mktime would take them as local time and shift the result by
    // the zone's offset.
    const std::time_t read = ::timegm (&parts);
    EXPECT_GE (read, before);
    EXPECT_LE (read, after);
}

TEST (ZuntAmpHelperBase64, EncodesTheStandardVectorsAndDecodesWhatItEncodes)
{
    // RFC 4648, section 10.
    const std::pair<std::string, std::string> vectors[] { { "", "" },         { "f", "Zg==" },         { "fo", "Zm8=" },
                                                          { "foo", "Zm9v" }, { "foob", "Zm9vYg==" }, { "fooba", "Zm9vYmE=" },
                                                          { "foobar", "Zm9vYmFy" } };
    for (const auto& [plain, encoded] : vectors)
    {
        SCOPED_TRACE (plain);
        EXPECT_EQ (base64Encode (plain.data(), plain.size()), encoded);
        const auto decoded = base64Decode (encoded);
        EXPECT_EQ (std::string (decoded.begin(), decoded.end()), plain);
    }
    // These 24 bits split into the six-bit values 62, 63, 62, 63, the two places where the
    // standard alphabet (+ and /) differs from the URL-safe one (- and _). The text vectors above
    // never reach them.
    const unsigned char high[] { 0xfb, 0xff, 0xbf };
    EXPECT_EQ (base64Encode (high, 3), "+/+/");

    // A fixed seed gives the same bytes on every run, so a failing length can be reproduced.
    std::mt19937 random (7);
    for (size_t length = 0; length < 300; ++length)
    {
        std::vector<uint8_t> bytes (length);
        for (auto& b : bytes)
            b = uint8_t (random());
        const std::string encoded = base64Encode (bytes.data(), bytes.size());
        // Every started group of three bytes takes four characters, padding included: 4 bytes give
        // (4 + 2) / 3 * 4 = 8.
        ASSERT_EQ (encoded.size(), (length + 2) / 3 * 4);
        ASSERT_EQ (encoded.find_first_of ("\r\n"), std::string::npos);
        ASSERT_EQ (base64Decode (encoded), bytes) << length;
    }
}

TEST (ZuntAmpHelperBase64, DecodingSkipsLineBreaksAndADataUrlPrefix)
{
    // The prefix has to be cut off as a whole: many of its letters belong to the Base64 alphabet,
    // so skipping foreign characters alone would decode them as data.
    const auto decoded = base64Decode ("data:image/png;base64,Zm9v\r\nYmFy");
    EXPECT_EQ (std::string (decoded.begin(), decoded.end()), "foobar");
}

TEST_F (UserData, AnIconBecomesADataUrlAndNoIconTheBarePrefix)
{
    const fs::path folder = data.amps() / "A";
    fs::create_directories (folder);
    EXPECT_EQ (ZuntAmpHelper::iconDataUrl (text (folder)), "data:image/png;base64,");
    // Eight bytes are two full groups and two bytes over, hence 12 characters with one "=" at the
    // end. They are just the PNG signature, so the icon need not be a complete image to be
    // encoded.
    writeText (folder / "icon.png", std::string ("\x89PNG\r\n\x1a\n", 8));
    EXPECT_EQ (ZuntAmpHelper::ampIconDataUrl ("A"), "data:image/png;base64,iVBORw0KGgo=");
}

TEST_F (UserData, MarkersAndJsonFilesHaveCrLfLineEnds)
{
    fs::create_directories (data.user());
    ASSERT_TRUE (ZuntAmpHelper::createMarkerFile (text (data.user() / "marker")));
    EXPECT_EQ (readBytes (data.user() / "marker"), "\r\n");

    Json::Value value (Json::objectValue);
    // The line feed inside the value must be written as an escape. A raw one would pick up a CR
    // and the value read back below would differ.
    value["name"] = "two\nlines";
    value["list"].append (1);
    value["list"].append (2.5);
    const std::string path = text (data.user() / "value.json");
    ASSERT_TRUE (ZuntAmpHelper::writeJsonFile (value, path));
    const std::string bytes = readBytes (path);
    // Makes sure there is a line end to look at; a file on a single line would pass the loop below
    // without a check.
    ASSERT_NE (bytes.find ("\r\n"), std::string::npos);
    for (size_t at = bytes.find ('\n'); at != std::string::npos; at = bytes.find ('\n', at + 1))
        ASSERT_EQ (bytes[at - 1], '\r') << "a line end without CR at " << at;
    Json::Value back;
    ASSERT_TRUE (ZuntAmpHelper::parseJson (ZuntAmpHelper::readFile (path), back));
    EXPECT_EQ (back, value);
}

TEST_F (UserData, WritersFailIntoAMissingFolderAndChangeNothing)
{
    Json::Value value (Json::objectValue);
    EXPECT_FALSE (ZuntAmpHelper::writeJsonFile (value, text (data.user() / "missing" / "value.json")));
    EXPECT_FALSE (ZuntAmpHelper::writeBinaryFile ("x", 1, text (data.user() / "missing" / "icon.png")));
    EXPECT_FALSE (ZuntAmpHelper::createMarkerFile (text (data.user() / "missing" / "marker")));
    // An empty path is what the builders return for a refused name, so a writer given one must
    // fail. A relative path would depend on the process's working directory.
    EXPECT_FALSE (ZuntAmpHelper::writeJsonFile (value, ""));
    EXPECT_FALSE (ZuntAmpHelper::writeJsonFile (value, "relative.json"));
    // The failed calls must neither create the missing folder nor leave a partial file behind.
    EXPECT_TRUE (treeOf (data.homeFolder()).empty());
}

TEST_F (UserData, BinaryFilesHoldExactlyTheBytesAndReplaceTheOldOnes)
{
    fs::create_directories (data.user());
    const std::string path = text (data.user() / "icon.png");
    // The old content is far longer than the new, so a write that did not truncate would leave
    // some of the 1000 bytes behind.
    writeText (path, std::string (1000, 'x'));
    // The explicit length is needed because the first byte is NUL; the bare literal would give an
    // empty string.
    const std::string bytes ("\0\1\2\r\n\xff", 6);
    ASSERT_TRUE (ZuntAmpHelper::writeBinaryFile (bytes.data(), bytes.size(), path));
    EXPECT_EQ (readBytes (path), bytes);
    // A null pointer is allowed with size 0 and empties the file.
    ASSERT_TRUE (ZuntAmpHelper::writeBinaryFile (nullptr, 0, path));
    EXPECT_EQ (readBytes (path), "");
    EXPECT_EQ (treeOf (data.user()), (std::vector<std::string> { "icon.png" }));
}

TEST_F (UserData, ReadersGiveNothingForMissingFilesAndLeaveTheirOutputAlone)
{
    EXPECT_EQ (ZuntAmpHelper::readFile (text (data.user() / "none")), "");
    std::string out = "kept";
    // readFile cannot tell a missing file from an empty one; readTextFile can, by its return
    // value, and on failure it leaves the caller's string as it was.
    EXPECT_FALSE (ZuntAmpHelper::readTextFile (text (data.user() / "none"), out));
    EXPECT_FALSE (ZuntAmpHelper::readTextFile ("", out));
    EXPECT_EQ (out, "kept");

    writeText (data.user() / "bom.json", "\xEF\xBB\xBF{\"a\": 1}");
    // readFile drops the byte order mark and hands out plain text, while readTextFile below
    // returns the bytes as stored, mark included.
    EXPECT_EQ (ZuntAmpHelper::readFile (text (data.user() / "bom.json")), "{\"a\": 1}");
    ASSERT_TRUE (ZuntAmpHelper::readTextFile (text (data.user() / "bom.json"), out));
    EXPECT_EQ (out, "\xEF\xBB\xBF{\"a\": 1}");
    // The literal is split because a hex escape takes every hex digit that follows: "\xFEa" would
    // be read as one escape. After the mark come two little-endian units, 61 00 and 62 00, which
    // readFile turns into "ab".
    writeText (data.user() / "utf16.txt", std::string ("\xFF\xFE" "a\0b\0", 6));
    EXPECT_EQ (ZuntAmpHelper::readFile (text (data.user() / "utf16.txt")), "ab");
}

TEST_F (UserData, StoredPathsWithBackslashesNameTheSameFiles)
{
    writeText (data.user() / "a" / "b.txt", "b");
    std::string stored = text (data.user() / "a" / "b.txt");
    // On Linux a backslash is an ordinary file name character, so opening this string unchanged
    // would find nothing; the helper has to translate it.
    std::replace (stored.begin(), stored.end(), '/', '\\');
    EXPECT_TRUE (ZuntAmpHelper::exists (stored));
    EXPECT_EQ (ZuntAmpHelper::readFile (stored), "b");
}

TEST_F (UserData, MovesCopiesAndDeletesFollowTheirRules)
{
    const fs::path user = data.user();
    writeText (user / "from.txt", "from");
    writeText (user / "to.txt", "old");
    // The target already exists: a move replaces it and does not fail.
    EXPECT_TRUE (ZuntAmpHelper::moveFile (text (user / "from.txt"), text (user / "to.txt")));
    EXPECT_EQ (readBytes (user / "to.txt"), "from");
    EXPECT_FALSE (ZuntAmpHelper::exists (text (user / "from.txt")));
    EXPECT_FALSE (ZuntAmpHelper::moveFile (text (user / "from.txt"), text (user / "again.txt")));
    // Moving a file onto itself succeeds and must not lose it; the copy further down still reads
    // "from" out of it.
    EXPECT_TRUE (ZuntAmpHelper::moveFile (text (user / "to.txt"), text (user / "to.txt")));

    ZuntAmpHelper::copyFileIfExists (text (user / "none.txt"), text (user / "copy.txt"));
    EXPECT_FALSE (fs::exists (user / "copy.txt"));
    writeText (user / "copy.txt", "older");
    ZuntAmpHelper::copyFileIfExists (text (user / "to.txt"), text (user / "copy.txt"));
    EXPECT_EQ (readBytes (user / "copy.txt"), "from");

    writeText (user / "tree" / "a" / "b.txt", "b");
    // Despite its name, deleteFile removes a folder with everything below it, so a wrong path
    // costs a whole tree. That is why the empty and relative paths below must do nothing.
    ZuntAmpHelper::deleteFile (text (user / "tree"));
    EXPECT_FALSE (fs::exists (user / "tree"));
    ZuntAmpHelper::deleteFile ("");
    ZuntAmpHelper::deleteFile ("relative");
    EXPECT_EQ (treeOf (user), (std::vector<std::string> { "copy.txt", "to.txt" }));

    EXPECT_TRUE (ZuntAmpHelper::createFolder (text (user / "x" / "y" / "z")));
    EXPECT_TRUE (fs::is_directory (user / "x" / "y" / "z"));
}

TEST_F (UserData, MetaMembersReadAsTextAndAStructuredOneRaisesTheJsonError)
{
    const fs::path folder = data.amps() / "A";
    // The comment line ahead of the object must not stop the parser. The members are deliberately
    // of different JSON types, to show how scalars turn into text.
    writeText (folder / "meta.json", "// made by hand\n{\"id\": \"A-id\", \"displayName\": 12, \"version\": 1.5, \"category\": true,"
                                     " \"description\": [1]}");
    const std::string path = text (folder);
    EXPECT_EQ (ZuntAmpHelper::readAmpId (path), "A-id");
    EXPECT_EQ (ZuntAmpHelper::readDisplayName (path), "12");
    EXPECT_EQ (ZuntAmpHelper::readVersion (path), "1.5");
    EXPECT_EQ (ZuntAmpHelper::readCategory (path), "true");
    EXPECT_EQ (ZuntAmpHelper::getAmpDisplayName ("A"), "12");
    EXPECT_EQ (ZuntAmpHelper::getAmpCategory ("B"), "");
    EXPECT_TRUE (ZuntAmpHelper::readMeta (text (data.amps() / "B")).isNull());
    // An array or object has no text form, so asString throws. readCategory below lets the same
    // exception through, so its callers have to expect it for a meta file with such a member.
    EXPECT_THROW (ZuntAmpHelper::readMeta (path)["description"].asString(), Json::LogicError);

    writeText (folder / "meta.json", "{\"category\": {\"a\": 1}}");
    EXPECT_THROW (ZuntAmpHelper::readCategory (path), Json::LogicError);
}

TEST_F (UserData, TheFirstAmpIsTheMetaIdOfTheFirstFolder)
{
    EXPECT_EQ (ZuntAmpHelper::getFirstAmpId(), "");
    fs::create_directories (data.amps());
    EXPECT_EQ (ZuntAmpHelper::getFirstAmpId(), "");
    fs::create_directories (data.amps() / "folder-without-meta");
    EXPECT_EQ (ZuntAmpHelper::getFirstAmpId(), "");
    // Taken away again, because a folder without an id could otherwise be the first one found and
    // hide the amp added below.
    fs::remove (data.amps() / "folder-without-meta");
    writeText (data.amps() / "loose-file.json", "{}");
    data.writeAmp (data.amps(), "folder-name", "Clean", "1.4", Json::Value());
    // The id differs from the folder name, so the result shows which of the two is returned.
    writeText (data.amps() / "folder-name" / "meta.json", "{\"id\": \"meta-id\"}");
    EXPECT_EQ (ZuntAmpHelper::getFirstAmpId(), "meta-id");
}

TEST_F (UserData, TheDefaultAmpIsTheFirstListedWhoseFolderExists)
{
    // The first category holds entries to skip: one without a folder, "../GlobalPresets" and "",
    // which would both resolve to the existing amps folder itself, and a number. The second has no
    // "amps" member at all.
    writeText (data.config() / "category.json", R"([
        {"category": "Clean", "amps": [{"id": "missing"}, {"id": "../GlobalPresets"}, {"id": ""}, {"id": 7}]},
        {"category": "Empty"},
        {"category": "Drive", "amps": [{"id": "second"}, {"id": "third"}]}])");
    fs::create_directories (data.amps() / "third");
    EXPECT_EQ (ZuntAmpHelper::getDefaultAmpId(), "third");
    // Folders appear in the reverse of the listed order, and the answer moves forward each time:
    // the order in the file decides, not the age of the folder.
    fs::create_directories (data.amps() / "second");
    EXPECT_EQ (ZuntAmpHelper::getDefaultAmpId(), "second");
    fs::create_directories (data.amps() / "missing");
    EXPECT_EQ (ZuntAmpHelper::getDefaultAmpId(), "missing");
}

TEST_F (UserData, ACategoryFileThatDoesNotParseGivesNoDefaultAmpAndALogLine)
{
    // Empty text, an array cut off in the middle, and well-formed JSON with an object at the top
    // where the file above has an array of categories.
    const std::string broken[] { "", "[{\"amps\": [", "{\"amps\": [{\"id\": \"a\"}]}" };
    // The amp's folder exists, so an empty answer comes from the category file and not from a
    // missing folder.
    fs::create_directories (data.amps() / "a");
    for (const std::string& fileText : broken)
    {
        SCOPED_TRACE (fileText);
        writeText (data.config() / "category.json", fileText);
        // Cleared in each round, so the count of 1 belongs to this text alone; otherwise the
        // second round would count 2.
        LogCapture::instance().clear();
        EXPECT_EQ (ZuntAmpHelper::getDefaultAmpId(), "");
        EXPECT_EQ (LogCapture::instance().count ("Not able to init preset list!!"), 1);
    }
}
