/*
 * Runs two bound stores over one temporary user folder and checks that neither loses what the
 * other wrote to the shared index. The stores have no link in memory but the folder, so the tests
 * read results back from the index file rather than from a store. One test alternates the stores
 * step by step; the other lets them save at the same time from two threads.
 */
#include "PresetStoreSupport.h"

#include <thread>

using namespace presettest;

namespace
{
/** Two processor instances (the standalone program and a plug-in, say) over one user folder. */
struct TwoInstances : ::testing::Test, StoreFolders
{
    // The folder base is built before these members and destroyed after them, so both stores live
    // wholly inside the temporary folder.
    BoundStore first;
    BoundStore second;

    void SetUp() override
    {
        writeCategories ({ { "Clean", { "C1" } }, { "Lead", {} } });
        writeAmp ("C1", "Clean");
        writeAmp ("U1", "Lead", Marker::user);
        // Both stores start with the same processor id from their constructor; this gives the
        // second its own.
        second.store.setProcessorId ("0A1B2C3D-0000-4000-8000-0000000000B2");
        first.store.initCategories();
        second.store.initCategories();
        first.store.loadAmp ("C1");
        second.store.loadAmp ("C1");
    }

    // An absent category and an empty one both give an empty list.
    std::vector<std::string> listed (const std::string& category) const
    {
        for (const auto& [name, ids] : index())
            if (name == category)
                return ids;
        return {};
    }

    std::string packWith (const std::string& ampId) const
    {
        Json::Value record (Json::objectValue);
        record["ampId"] = ampId;
        record["ampData"] = modeltest::ampData();
        // The meta names no category; the first test expects the imported amp under "custom".
        record["ampMeta"] = parse (R"({"displayName": "Packed", "version": "1.4"})");
        const std::string text = Json::FastWriter().write (record);
        const fs::path pack = data.homeFolder() / (ampId + ".qmpack");
        writeText (pack, "----QMPACKQMPACKSTART----\r\n" + base64Encode (text.data(), text.size()) + "\r\n----QMPACKQMPACKEND----\r\n");
        return pack.string();
    }
};
} // namespace

TEST_F (TwoInstances, EachKeepsTheOthersAdditions)
{
    const std::string a = first.store.saveAmpAs ("from the first", "Clean", "");
    EXPECT_FALSE (second.store.isCategoryIndexUnchanged());
    const std::string b = second.store.saveAmpAs ("from the second", "Clean", "");
    ASSERT_TRUE (first.store.importPack (packWith ("P1")));
    ASSERT_TRUE (second.store.duplicateAmp ("C1", "Lead"));
    ASSERT_TRUE (first.store.setAmpCategory ("U1", "Clean"));
    // Clean holds C1, a, b, U1 by now, so moving position 0 to 3 gives a, b, U1, C1.
    ASSERT_TRUE (second.store.reorderAmp ("Clean", 0, 3));

    EXPECT_EQ (listed ("Clean"), (std::vector<std::string> { a, b, "U1", "C1" }));
    EXPECT_EQ (listed ("custom"), (std::vector<std::string> { "P1" }));
    // U1 has moved to Clean, which leaves just the copy of C1 here.
    ASSERT_EQ (listed ("Lead").size(), 1u);
    EXPECT_EQ (jsonAt (amps() / listed ("Lead")[0] / "meta.json")["displayName"], "Amp C1");

    // The last change came from the second store, so the first must reload before the lists can
    // match.
    ASSERT_TRUE (first.store.reloadCategories());
    EXPECT_TRUE (first.store.isCategoryIndexUnchanged());
    EXPECT_EQ (first.store.getCategories(), second.store.getCategories());
}

TEST_F (TwoInstances, AddingAtOnceFromTwoThreadsLosesNothing)
{
    constexpr int kEach = 12;
    std::vector<std::string> madeFirst, madeSecond;
    const auto saveMany = [] (PresetManager& store, std::vector<std::string>& made)
    {
        for (int i = 0; i < kEach; ++i)
            made.push_back (store.saveAmpAs ("amp " + std::to_string (i), "Lead", ""));
    };
    // std::ref is needed because std::thread copies its arguments; each thread fills its own
    // vector, read only after the joins.
    std::thread a (saveMany, std::ref (first.store), std::ref (madeFirst));
    std::thread b (saveMany, std::ref (second.store), std::ref (madeSecond));
    a.join();
    b.join();

    auto lead = listed ("Lead");
    std::vector<std::string> made = madeFirst;
    made.push_back ("U1");
    made.insert (made.end(), madeSecond.begin(), madeSecond.end());
    // The order in which the saves interleave is not fixed, so both sides are sorted; a lost or
    // doubled entry still shows.
    std::sort (lead.begin(), lead.end());
    std::sort (made.begin(), made.end());
    EXPECT_EQ (lead, made);
    EXPECT_EQ (made.size(), size_t (2 * kEach + 1));
    EXPECT_EQ (std::count (made.begin(), made.end(), ""), 0);
}
