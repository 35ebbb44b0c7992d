#include "PresetStoreSupport.h"

#include "PresetManagerPackReader.h"

#include <regex>

using namespace presettest;

namespace
{
const std::string kStart = "----QMPACKQMPACKSTART----";
const std::string kEnd = "----QMPACKQMPACKEND----";

/** The base64 line of an amp record; the icon and background are left out when empty. */
std::string recordLine (const std::string& ampId, const std::string& icon = "icon bytes", const std::string& background = "")
{
    Json::Value record (Json::objectValue);
    record["ampId"] = ampId;
    record["ampData"] = modeltest::ampData (0.3f);
    record["ampPanel"] = modeltest::panelData ("packed");
    record["ampMeta"] = parse (R"({"displayName": "Packed", "id": "some other id", "version": "1.4", "category": "Crunch"})");
    if (! icon.empty())
        record["ampIcon"] = base64Encode (icon.data(), icon.size());
    if (! background.empty())
        record["ampBg"] = base64Encode (background.data(), background.size());
    const std::string text = Json::FastWriter().write (record);
    return base64Encode (text.data(), text.size());
}

std::string joinLines (const std::vector<std::string>& lines, const std::string& end = "\n")
{
    std::string text;
    for (const auto& line : lines)
        text += line + end;
    return text;
}

/** The text the pack reader printed, without the log lines that go to the same output. */
std::string printedMessages (const std::string& output)
{
    static const std::regex logLine (R"(\[[^\]\n]*\]\[[0-9a-f]+:[0-9a-f]+\] [^\n]*\n)");
    return std::regex_replace (output, logLine, "");
}

std::string utf16Of (const std::string& ascii, bool bigEndian)
{
    std::string bytes = bigEndian ? std::string ("\xfe\xff") : std::string ("\xff\xfe");
    for (const char c : ascii)
        bytes += bigEndian ? std::string { '\0', c } : std::string { c, '\0' };
    return bytes;
}

struct PackImport : ::testing::Test, StoreFolders
{
    BoundStore bound;
    PresetManager& store = bound.store;
    fs::path packFile;

    void SetUp() override
    {
        writeCategories ({ { "Clean", {} }, { "Crunch", {} } });
        store.initCategories();
        packFile = data.homeFolder() / "amps.qmpack";
        modeltest::LogCapture::instance().clear();
    }

    /** Imports the bytes as a pack; the printed messages go to printed. */
    bool import (const std::string& bytes, std::string& printed)
    {
        writeText (packFile, bytes);
        testing::internal::CaptureStdout();
        const bool result = store.importPack (packFile.string());
        printed = printedMessages (testing::internal::GetCapturedStdout());
        return result;
    }

    std::vector<std::string> ampFolders() const
    {
        std::vector<std::string> names;
        if (fs::exists (amps()))
            for (const auto& entry : fs::directory_iterator (amps()))
                names.push_back (entry.path().filename().string());
        std::sort (names.begin(), names.end());
        return names;
    }

    std::vector<std::string> listedCustom() const
    {
        for (const auto& [name, ids] : index())
            if (name == "custom")
                return ids;
        return {};
    }
};
} // namespace

TEST_F (PackImport, GroupsImportUntilTheFirstBrokenOne)
{
    struct Case
    {
        std::string label;
        std::string text;
        bool result;
        std::string printed;
        std::vector<std::string> folders; // besides the existing amp "E"
        std::vector<std::string> listed;
    };
    const std::string p1 = recordLine ("P1"), p2 = recordLine ("P2"), existing = recordLine ("E");
    const std::vector<Case> cases {
        { "one group, final line end", joinLines ({ kStart, p1, kEnd }), true, "", { "E", "P1" }, { "P1" } },
        { "no final line end", kStart + "\n" + p1 + "\n" + kEnd, true, "", { "E", "P1" }, { "P1" } },
        { "two lines after the last group", joinLines ({ kStart, p1, kEnd, kStart }) + p2, true, "", { "E", "P1" }, { "P1" } },
        { "second amp exists, its end line anything", joinLines ({ kStart, p1, kEnd, kStart, existing, "anything", kStart, p2, kEnd }),
          true, "", { "E", "P1", "P2" }, { "P1", "P2" } },
        { "second group without end marker", joinLines ({ kStart, p1, kEnd, kStart, p2, kEnd + " " }), false,
          "Not a valid preset end " + kEnd + "  3", { "E", "P1" }, { "P1" } },
        { "second group without start marker", joinLines ({ kStart, p1, kEnd, "----QMPACK", p2, kEnd }), false,
          "Not a valid preset start ----QMPACK 3", { "E", "P1" }, { "P1" } },
        { "record not base64 of an object", joinLines ({ kStart, p1, kEnd, kStart, base64Encode ("[1, 2]", 6), kEnd }), false,
          "broken pack json data 3", { "E", "P1" }, { "P1" } },
        { "record not JSON", joinLines ({ kStart, "!!!!", kEnd }), false, "broken pack json data 0", { "E" }, {} },
        { "empty file", "", false, "Not a valid pack ", { "E" }, {} },
        { "wrong first line", joinLines ({ "hello", p1, kEnd }), false, "Not a valid pack hello", { "E" }, {} },
        { "start marker in lower case", joinLines ({ "----qmpackqmpackstart----", p1, kEnd }), false,
          "Not a valid pack ----qmpackqmpackstart----", { "E" }, {} },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.label);
        fs::remove_all (amps());
        store.initCategories();
        writeAmp ("E", "Clean");
        const std::string existingMeta = readBytes (amps() / "E" / "meta.json");

        std::string printed;
        EXPECT_EQ (import (c.text, printed), c.result);
        EXPECT_EQ (printed, c.printed);
        EXPECT_EQ (ampFolders(), c.folders);
        EXPECT_EQ (listedCustom(), c.listed);
        EXPECT_EQ (readBytes (amps() / "E" / "meta.json"), existingMeta) << "an existing amp is not changed";
        fs::remove (indexFile());
    }
}

TEST_F (PackImport, AnImportedAmpIsAUserAmpNamedAfterItsFolder)
{
    std::string printed;
    ASSERT_TRUE (import (joinLines ({ kStart, recordLine ("P1", "icon bytes", "background bytes"), kEnd, kStart, recordLine ("P2", ""), kEnd }),
                         printed));
    const fs::path folder = amps() / "P1";
    EXPECT_EQ (modeltest::treeOf (folder), (std::vector<std::string> { "background.png", "com.quellmark.zuntamp.user", "data.json", "icon.png",
                                                                        "meta.json", "template.json" }));
    EXPECT_EQ (jsonAt (folder / "data.json"), modeltest::ampData (0.3f));
    EXPECT_EQ (jsonAt (folder / "template.json"), modeltest::panelData ("packed"));
    EXPECT_EQ (jsonAt (folder / "meta.json"), parse (R"({"displayName": "Packed", "id": "P1", "version": "1.4", "category": "Crunch"})"));
    EXPECT_EQ (readBytes (folder / "icon.png"), "icon bytes");
    EXPECT_EQ (readBytes (folder / "background.png"), "background bytes");
    EXPECT_FALSE (fs::exists (amps() / "P2" / "icon.png"));

    // Listed under "custom" whatever the meta's category; counted as user amps.
    EXPECT_EQ (listedCustom(), (std::vector<std::string> { "P1", "P2" }));
    EXPECT_TRUE (index().size() == 3 && index()[1].first == "Crunch" && index()[1].second.empty());
    EXPECT_EQ (idsOf (PresetManager::getCustomAmps()), (std::vector<std::string> { "P1", "P2" }));
    EXPECT_EQ (idsOf (PresetManager::getFactoryDefaultAmps()), std::vector<std::string>());
    EXPECT_NO_THROW (store.loadAmp ("P1"));
}

TEST_F (PackImport, EveryLineEndAndTextEncodingReadsTheSamePack)
{
    const std::vector<std::string> lines { kStart, recordLine ("P1"), kEnd, kStart, recordLine ("P2"), kEnd };
    const std::vector<std::pair<std::string, std::string>> encodings {
        { "LF", joinLines (lines, "\n") },
        { "CR LF", joinLines (lines, "\r\n") },
        { "CR", joinLines (lines, "\r") },
        { "UTF-8 with mark", "\xef\xbb\xbf" + joinLines (lines, "\r\n") },
        { "UTF-16 little-endian", utf16Of (joinLines (lines, "\r\n"), false) },
        { "UTF-16 big-endian", utf16Of (joinLines (lines, "\n"), true) },
    };
    for (const auto& [label, bytes] : encodings)
    {
        SCOPED_TRACE (label);
        fs::remove_all (amps());
        fs::remove (indexFile());
        store.initCategories();
        std::string printed;
        EXPECT_TRUE (import (bytes, printed));
        EXPECT_EQ (printed, "");
        EXPECT_EQ (ampFolders(), (std::vector<std::string> { "P1", "P2" }));
        EXPECT_EQ (listedCustom(), (std::vector<std::string> { "P1", "P2" }));
    }
}

TEST_F (PackImport, TheReaderDecodesUtf16AndSplitsEveryKindOfLineEnd)
{
    EXPECT_EQ (AmpPack::decodeText (utf16Of ("a", false) + std::string ("\xe9\x00\x3d\xd8\x00\xde", 6)), "a\xc3\xa9\xf0\x9f\x98\x80");
    EXPECT_EQ (AmpPack::decodeText (std::string ("\xfe\xff\xd8\x3d\x00\x41", 6)), "\xef\xbf\xbd" "A") << "an unpaired surrogate";
    EXPECT_EQ (AmpPack::splitLines ("a\r\nb\rc\n\nd"), (std::vector<std::string> { "a", "b", "c", "", "d" }));
    EXPECT_EQ (AmpPack::splitLines ("a\n"), (std::vector<std::string> { "a", "" }));
    EXPECT_EQ (AmpPack::splitLines (""), std::vector<std::string>());
}

TEST_F (PackImport, AnIdThatIsNotOneNameRefusesThePack)
{
    for (const std::string id : { "", ".", "..", "a/b", "/x", "..\\up", "line\nbreak" })
    {
        SCOPED_TRACE (id);
        std::string printed;
        EXPECT_FALSE (import (joinLines ({ kStart, recordLine (id), kEnd }), printed));
        EXPECT_EQ (printed.rfind ("Not a valid amp id ", 0), 0u) << printed;
        EXPECT_EQ (ampFolders(), std::vector<std::string>());
        EXPECT_EQ (listedCustom(), std::vector<std::string>());
    }
}

TEST_F (PackImport, AnAmpThatCannotBeWrittenLeavesNothingAndAnswersFalse)
{
    writeText (amps(), "a file where the amps folder should be");
    std::string printed;
    EXPECT_FALSE (import (joinLines ({ kStart, recordLine ("P1"), kEnd }), printed));
    EXPECT_EQ (readBytes (amps()), "a file where the amps folder should be");
    EXPECT_EQ (listedCustom(), std::vector<std::string>());

    fs::remove (amps());
    fs::remove_all (data.homeFolder() / "missing.qmpack");
    EXPECT_FALSE (store.importPack ((data.homeFolder() / "missing.qmpack").string()));
    EXPECT_EQ (modeltest::LogCapture::instance().count ("Amp pack file not exist"), 1);
}
