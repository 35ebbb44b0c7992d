/*
 * Checks the registry's table of effect types, the lookup and creation of effects by id, and the
 * effects that have a factory. The fixed tests cover the table's size, order and exact matching,
 * and the pass-through dummy ids. The parameterised tests take their ids from the table itself, so
 * a row that gains a factory is compared with its effect and run on noise without any change here.
 */
#include "FxHarness.h"
#include "TestSignals.h"

#include "framework/FxRegistry.h"
#include "framework/MultiChannelFx.h"
#include "framework/SampleRate.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>

using namespace DSPLib;

TEST (FxRegistry, TableHoldsEveryTypeIdOnce)
{
    const auto& table = FxRegistry::getTypeTable();
    EXPECT_EQ (table.size(), 224u);
    // Sets drop duplicates, so 224 distinct ids from 224 rows means no id repeats. Class names may
    // repeat: 220 distinct names serve the 224 rows.
    std::set<std::string> ids, classes;
    for (const auto& row : table)
    {
        ids.insert (row.id);
        classes.insert (row.className);
        EXPECT_TRUE (row.channelMode == 1 || row.channelMode == 2) << row.id;
    }
    EXPECT_EQ (ids.size(), 224u);
    EXPECT_EQ (classes.size(), 220u);
    EXPECT_EQ (FxRegistry::getFxIds().size(), 224u);
    EXPECT_EQ (FxRegistry::getFxIds().size(), 224u); // a second use adds nothing
}

TEST (FxRegistry, IdsAreListedInByteOrder)
{
    const auto ids = FxRegistry::getFxIds();
    EXPECT_TRUE (std::is_sorted (ids.begin(), ids.end()));
    const auto position = [&] (const std::string& id) { return std::find (ids.begin(), ids.end(), id) - ids.begin(); };
    EXPECT_LT (position ("AC Boost"), position ("Acoustic"));
    for (const auto& id : ids)
    {
        // Matches ids that begin with the prefix, since rfind may only look at position 0. They
        // separate byte order from alphabetical order: 'I' sorts before 'e', while ignoring case
        // would put Leslie01 first.
        if (id.rfind ("LIVE.", 0) == 0)
        {
            EXPECT_LT (position (id), position ("Leslie01")) << id;
        }
    }
}

TEST (FxRegistry, LookupIsExactAndCaseSensitive)
{
    for (const char* id : { "plexi", "Plexi ", "", "dummy", "Unknown" })
    {
        SCOPED_TRACE (id);
        EXPECT_EQ (FxRegistry::createFx (id), nullptr);
        EXPECT_EQ (FxRegistry::getFxSize (id), 0u);
    }
    EXPECT_EQ (FxRegistry::findType ("plexi"), nullptr);
    ASSERT_NE (FxRegistry::findType ("Plexi"), nullptr);
    EXPECT_STREQ (FxRegistry::findType ("Plexi")->className, "ampPlexi");
    EXPECT_EQ (FxRegistry::findType ("Plexi")->numParameters, 6);
}

TEST (FxRegistry, DummyIdsPassAnyBlockThroughAndStoreEveryParameter)
{
    for (const char* id : { "Dummy", "zunt.filter", "zunt.predistortion", "zunt.postdistortion" })
    {
        SCOPED_TRACE (id);
        std::unique_ptr<IFxCommon> fx (FxRegistry::createFx (id));
        ASSERT_NE (fx, nullptr);
        EXPECT_GT (FxRegistry::getFxSize (id), 0u);
        const auto input = testsupport::noise (300, 9);
        EXPECT_EQ (testsupport::processMono (*fx, input, 64), input);
        for (int i = 0; i < 64; ++i)
            fx->setParameter (i, float (i) * 0.01f);
        for (int i = 0; i < 64; ++i)
            EXPECT_FLOAT_EQ (fx->getParameter (i), float (i) * 0.01f);
    }
    // Each createFx call returns a new object that the caller owns, and parameter values must not
    // be shared between two objects of one type.
    std::unique_ptr<IFxCommon> a (FxRegistry::createFx ("Dummy")), b (FxRegistry::createFx ("Dummy"));
    a->setParameter (3, 0.7f);
    EXPECT_EQ (b->getParameter (3), 0.0f);
}

// Every class in the build is checked against its row the moment it registers.
class RegisteredClass : public ::testing::TestWithParam<std::string>
{
};

// Rows without a factory are left out. MatchesItsTableRow depends on that, because it expects
// createFx to succeed and dereferences row->factory.
static std::vector<std::string> builtIds()
{
    std::vector<std::string> ids;
    for (const auto& row : FxRegistry::getTypeTable())
        if (row.factory != nullptr)
            ids.push_back (row.id);
    return ids;
}

TEST_P (RegisteredClass, MatchesItsTableRow)
{
    const FxTypeInfo* row = FxRegistry::findType (GetParam());
    ASSERT_NE (row, nullptr);
    std::unique_ptr<IFxCommon> fx (FxRegistry::createFx (GetParam()));
    ASSERT_NE (fx, nullptr);
    if (row->numParameters != FxTypeInfo::kVariableParameterCount)
    {
        EXPECT_EQ (fx->getNumParameters(), row->numParameters);
    }
    int32_t mode = 0;
    fx->getChannelMode (&mode);
    EXPECT_EQ (mode, row->channelMode);
    EXPECT_EQ (FxRegistry::getFxSize (GetParam()), row->factory->objectSize());
}

TEST_P (RegisteredClass, ProcessesNoiseAtEveryEngineRate)
{
    for (float rate : { 32000.0f, 44100.0f, 48000.0f, 88200.0f, 96000.0f })
    {
        SCOPED_TRACE (rate);
        MultiChannelFx fx (GetParam());
        fx.setNumChannels (2);
        fx.setSampleRate (rate);
        fx.powerOn (true);
        const auto out = testsupport::processStereo (fx, testsupport::noise (4800, 5), testsupport::noise (4800, 6), 128);
        for (const auto& channel : out)
        {
            EXPECT_TRUE (testsupport::allFinite (channel));
            EXPECT_LT (testsupport::peak (channel), 64.0);
        }
    }
    // The process-wide rate outlives the test, so it is set to 44100 for whatever runs next. The
    // loop uses EXPECT, which does not return on failure, so this line is still reached after one.
    setProcessSampleRate (44100.0f);
}

// Test names may hold only letters, digits and underscores, so zunt.filter becomes zunt_filter.
// Names must also be unique: two ids that differ only in punctuation would clash. The cast is
// needed because isalnum is undefined for negative char values.
INSTANTIATE_TEST_SUITE_P (Built, RegisteredClass, ::testing::ValuesIn (builtIds()),
                          [] (const auto& info) {
                              std::string name;
                              for (char c : info.param)
                                  name += std::isalnum (static_cast<unsigned char> (c)) ? c : '_';
                              return name;
                          });
