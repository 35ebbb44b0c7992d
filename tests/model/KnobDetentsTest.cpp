/*
 * Checks that knob stops are looked up by block type and parameter from JSON files in a config
 * folder. The tests write generated files into a temporary folder, ask a KnobDetents for stops,
 * and compare the lists. The generated text includes entries without stops, repeated pids and both
 * pid spellings, so one file serves several lookup rules. Caching and the process-wide folder have
 * tests of their own, and the last test shares one object between threads.
 */
#include "KnobDetents.h"
#include "SigPathModel.h"
#include "TemporaryFolder.h"

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <thread>

namespace
{
// The stream is a temporary, so it is flushed and closed when the statement ends and a lookup on
// the next line sees the whole file. An existing file is replaced.
void writeFile (const std::string& path, const std::string& text)
{
    std::ofstream (path, std::ios::binary) << text;
}

/** A detent file whose controls each give their pid as the first stop (in tenths). */
std::string detentFile (const std::string& marker)
{
    // The text starts with a byte order mark and a comment line, so a reader must get past both to
    // reach the JSON. The marker becomes the only stop of the first pid "2" entry and tells which
    // file was read.
    return "\xEF\xBB\xBF// detents of " + marker + "\n"
           R"({"data": {"controls": [
                {"pid": "0", "stopAt": [0, 0.5, 1]},
                {"pid": 1},
                {"pid": 1, "stopAt": [0.1, 0.2, 0.3, 0.4]},
                {"pid": "2", "stopAt": [)" + marker + R"(]},
                {"pid": "2", "stopAt": [9]},
                {"pid": "3", "stopAt": []}
              ]}})";
}

struct Detents : ::testing::Test
{
    testsupport::TemporaryFolder config;
};
} // namespace

TEST_F (Detents, EveryTypeReadsItsOwnFileTheGlassyPowerAmpThePreampsFile)
{
    struct Case
    {
        const char* typeId;
        const char* fileName;
    };
    const Case table[] { { "zunt.preamp", "preamp.json" },           { "zunt.crunchpreamp", "crunchpreamp.json" },
                         { "zunt.glassypreamp", "glassypreamp.json" }, { "zunt.metalpreamp", "metalpreamp.json" },
                         { "zunt.poweramp", "poweramp.json" },       { "zunt.crunchpoweramp", "crunchpoweramp.json" },
                         { "zunt.glassypoweramp", "glassypreamp.json" }, { "zunt.metalpoweramp", "metalpoweramp.json" } };
    // The marker is the length of the file name: "preamp.json" has 11 characters, so parameter 2
    // of zunt.preamp must answer 11.
    for (const Case& row : table)
        writeFile (config / row.fileName, detentFile (std::to_string (std::string (row.fileName).size())));

    KnobDetents detents (config.path().string());
    for (const Case& row : table)
    {
        SCOPED_TRACE (row.typeId);
        EXPECT_EQ (KnobDetents::fileNameOf (row.typeId), row.fileName);
        EXPECT_EQ (detents.stopsOf (row.typeId, 2), (std::vector<float> { float (std::string (row.fileName).size()) }));
    }
    // A type outside the table has neither a file name nor stops.
    EXPECT_EQ (KnobDetents::fileNameOf ("zunt.cab"), "");
    EXPECT_TRUE (detents.stopsOf ("zunt.cab", 0).empty());
}

// The first control of the parameter that has stops; a pid may be a text or a number.
TEST_F (Detents, ControlsAreFoundByTheirPid)
{
    writeFile (config / "preamp.json", detentFile ("0.25"));
    KnobDetents detents (config.path().string());
    struct Case
    {
        int parameter;
        std::vector<float> stops;
    };
    // Parameter 1 skips its first entry, which has no stopAt, and takes the second. Parameter 2
    // keeps 0.25 and ignores the later 9. An empty list, an absent pid and a negative parameter
    // all give no stops.
    for (const Case& row : { Case { 0, { 0.0f, 0.5f, 1.0f } }, Case { 1, { 0.1f, 0.2f, 0.3f, 0.4f } }, Case { 2, { 0.25f } },
                             Case { 3, {} }, Case { 4, {} }, Case { -1, {} } })
    {
        SCOPED_TRACE (row.parameter);
        EXPECT_EQ (detents.stopsOf ("zunt.preamp", row.parameter), row.stops);
    }
}

TEST_F (Detents, AFileIsReadOnceAFailedReadIsTriedAgain)
{
    // One object serves the whole test, because what it remembers between lookups is the subject.
    KnobDetents detents (config.path().string());
    EXPECT_TRUE (detents.stopsOf ("zunt.poweramp", 0).empty()) << "no file yet";
    writeFile (config / "poweramp.json", "{ not json");
    EXPECT_TRUE (detents.stopsOf ("zunt.poweramp", 0).empty());

    writeFile (config / "poweramp.json", detentFile ("1"));
    EXPECT_EQ (detents.stopsOf ("zunt.poweramp", 0).size(), 3u) << "missing and broken files are not kept";

    // With the file gone, the stop can only come from what the successful read left in memory.
    // Parameter 2 was not asked for before, so the whole file is kept and not just one answer.
    std::filesystem::remove (config / "poweramp.json");
    EXPECT_EQ (detents.stopsOf ("zunt.poweramp", 2), (std::vector<float> { 1.0f })) << "a file read once is never read again";
}

TEST_F (Detents, TheProcessWideDetentsReadTheFolderGivenLast)
{
    writeFile (config / "metalpreamp.json", detentFile ("0.75"));
    KnobDetents::useConfigFolder ("");
    EXPECT_TRUE (SigPathModel::getKnobStopAt ("zunt.metalpreamp", 2).empty());
    KnobDetents::useConfigFolder (config.path().string());
    EXPECT_EQ (SigPathModel::getKnobStopAt ("zunt.metalpreamp", 2), (std::vector<float> { 0.75f }));
    // The folder setting is shared by the process and outlives the fixture, so it is moved off
    // this test's folder.
    KnobDetents::useConfigFolder ("");
}

// Several threads ask at once for files that none has read yet: every answer is the file's. Meant
// to be run under ThreadSanitizer too.
TEST (DetentsThreads, FirstUseFromSeveralThreads)
{
    testsupport::TemporaryFolder config;
    for (const char* name : { "preamp.json", "poweramp.json", "glassypreamp.json" })
        writeFile (config / name, detentFile ("0.5"));
    // Nothing is looked up before the threads start, so the first reads of the three files happen
    // while they compete.
    KnobDetents detents (config.path().string());

    // The threads only count mismatches, over 600 lookups in total, and the check follows once all
    // have been joined.
    std::atomic<int> wrong { 0 };
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back ([&]
        {
            for (int i = 0; i < 50; ++i)
                for (const char* type : { "zunt.preamp", "zunt.poweramp", "zunt.glassypoweramp" })
                    if (detents.stopsOf (type, 2) != std::vector<float> { 0.5f })
                        ++wrong;
        });
    for (auto& thread : threads)
        thread.join();
    EXPECT_EQ (wrong.load(), 0);
}
