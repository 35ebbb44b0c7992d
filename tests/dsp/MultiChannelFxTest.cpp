/*
 * Exercises the wrapper that runs a registered effect on one or two channels, along with the
 * forwarding decorator and the library's build stamp. A wrapper is built from a string id, and
 * setNumChannels() then decides what sits behind it: an instance per channel for a mono class, a
 * single one for a stereo class. Calls without an instance index address the wrapper as a whole,
 * while the instance calls reach one copy. Several tests change the first instance, add the second
 * channel and compare the two, so the order of those calls matters.
 */
#include "FxHarness.h"
#include "TestSignals.h"

#include "framework/DecoratorFx.h"
#include "framework/DspBuildInfo.h"
#include "framework/FxCommon.h"
#include "framework/FxRegistry.h"
#include "framework/MultiChannelFx.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <stdexcept>

using namespace DSPLib;

namespace
{
/** First built class with the given channel mode, or empty. */
std::string builtIdWithMode (int mode)
{
    // Rows without a factory cannot be built and rows without parameters are passed over too, so
    // the result depends on what this build registers; callers must handle the empty string.
    for (const auto& row : FxRegistry::getTypeTable())
        if (row.factory != nullptr && row.channelMode == mode && row.numParameters != 0)
            return row.id;
    return {};
}
} // namespace

TEST (MultiChannelFx, UnknownIdThrowsInvalidFxid)
{
    try
    {
        MultiChannelFx fx ("no such effect");
        // Reached when the constructor returns normally; an exception of another type is not
        // caught here and fails the test through the framework.
        FAIL() << "expected std::invalid_argument";
    }
    catch (const std::invalid_argument& e)
    {
        EXPECT_STREQ (e.what(), "invalid fxid");
    }
}

TEST (MultiChannelFx, MonoClassGetsOneInstancePerChannel)
{
    MultiChannelFx fx ("Dummy");
    EXPECT_EQ (fx.getMode(), 1);
    EXPECT_EQ (fx.getInstanceCount(), 1);
    fx.setNumChannels (2);
    EXPECT_EQ (fx.getInstanceCount(), 2);
    EXPECT_EQ (fx.getNumChannels(), 2);

    // A write through the wrapper lands in both instances, which the two indexed reads confirm.
    fx.setParameter (0, 0.3f);
    EXPECT_FLOAT_EQ (fx.getInstanceParameter (0, 0), 0.3f);
    EXPECT_FLOAT_EQ (fx.getInstanceParameter (0, 1), 0.3f);
    EXPECT_FLOAT_EQ (fx.getParameter (0), 0.3f);
    int32_t mode = 0;
    // With two channels set this reports 2, although getMode() gave 1 for the same mono class
    // above.
    fx.getChannelMode (&mode);
    EXPECT_EQ (mode, 2);

    // The last argument is the instance index, so instance 0 keeps 0.0 for parameter 1. Going down
    // to one channel discards the 0.9 with its instance, and the copy made afterwards starts from
    // instance 0: 0.3 and 0.0.
    fx.setInstanceParameter (1, 0.9f, 1);
    EXPECT_EQ (fx.getInstanceParameter (1, 0), 0.0f);
    fx.setNumChannels (1);
    EXPECT_EQ (fx.getInstanceCount(), 1);
    fx.setNumChannels (2);
    EXPECT_FLOAT_EQ (fx.getInstanceParameter (0, 1), 0.3f);
    EXPECT_EQ (fx.getInstanceParameter (1, 1), 0.0f); // fresh instance, first instance's values
}

TEST (MultiChannelFx, ChannelCountIsClampedAndInstanceIndexesChecked)
{
    MultiChannelFx fx ("Dummy");
    fx.setNumChannels (7);
    EXPECT_EQ (fx.getInstanceCount(), 2);
    EXPECT_EQ (fx.getNumChannels(), 2);
    fx.setNumChannels (-3);
    EXPECT_EQ (fx.getInstanceCount(), 1);
    EXPECT_EQ (fx.getNumChannels(), 1);

    char buffer[8] = {};
    // One instance is left here, so index 1, valid while there were two, is now the first one past
    // the end.
    for (int32_t bad : { -1, 1, 2, 1000 })
    {
        SCOPED_TRACE (bad);
        fx.setInstanceParameter (0, 1.0f, bad);
        EXPECT_EQ (fx.getInstanceParameter (0, bad), 0.0f);
        EXPECT_EQ (fx.getInstanceParameterText (0, bad), L"");
        EXPECT_FALSE (fx.readInstanceData (0, buffer, 8, bad));
        EXPECT_EQ (fx.readInstanceDataSize (0, bad), 0);
        EXPECT_FALSE (fx.readInstanceLoadedData (0, buffer, 8, bad));
        EXPECT_EQ (fx.instanceLoadedDataSize (0, bad), 0);
        EXPECT_FALSE (fx.loadInstanceData (0, buffer, 8, bad));
    }
    // The refused writes of 1.0 must not have been redirected to instance 0.
    EXPECT_EQ (fx.getParameter (0), 0.0f);
}

TEST (MultiChannelFx, SplitsStereoBlockIntoChannelViews)
{
    MultiChannelFx fx ("Dummy");
    fx.setNumChannels (2);
    // Different seeds make swapped or duplicated channels show up. In blocks of 100, the 512
    // samples end with a short block of 12.
    const auto left = testsupport::noise (512, 1), right = testsupport::noise (512, 2);
    const auto out = testsupport::processStereo (fx, left, right, 100);
    EXPECT_EQ (out[0], left);
    EXPECT_EQ (out[1], right);
}

TEST (MultiChannelFx, StereoClassKeepsOneInstance)
{
    const std::string id = builtIdWithMode (2);
    if (id.empty())
        GTEST_SKIP() << "no stereo class in this build yet";
    MultiChannelFx fx (id);
    fx.setNumChannels (2);
    // The single instance handles both channels, so the instance count and the channel count
    // differ here.
    EXPECT_EQ (fx.getInstanceCount(), 1);
    EXPECT_EQ (fx.getNumChannels(), 2);
}

namespace
{
/** Stands in for a metering class: a fixed data block per instance, for the wrapper's data calls. */
class MeterFx : public FxCommon
{
public:
    int32_t getNumParameters() override { return 0; }
    int32_t readDataSize (int32_t) override { return 8; }
    bool readData (int32_t, void* to, int32_t size) override
    {
        // The size is checked before anything is written, so a refused call leaves the caller's
        // buffer untouched.
        if (size < 8)
            return false;
        std::memset (to, marker, 8);
        return true;
    }
    char marker = 'a';
};
} // namespace

TEST (DecoratorFx, ForwardsAndOwnsOnlyWhenTold)
{
    // A raw pointer, because the object has to outlive the first decorator and is handed to the
    // second one later.
    auto* inner = new MeterFx();
    {
        DecoratorFx decorator (inner);
        EXPECT_EQ (decorator.readDataSize (0), 8);
        char buffer[8];
        EXPECT_TRUE (decorator.readData (0, buffer, 8));
        EXPECT_EQ (buffer[0], 'a');
        decorator.setTempo (90.0f);
        EXPECT_EQ (inner->getTempo(), 90.0f);
        int32_t mode = 0;
        decorator.getChannelMode (&mode);
        EXPECT_EQ (mode, 1);
    }
    // Not owned: still alive after the decorator is gone.
    EXPECT_EQ (inner->getTempo(), 90.0f);
    DecoratorFx owner (inner);
    // From here the decorator deletes the inner effect when it goes out of scope; deleting it here
    // as well would free it twice.
    owner.takeOwnership();
}

TEST (DspBuildInfo, ReportsTheLibraryStamp)
{
    DspBuildInfo info;
    getDspBuildInfo (info);
    // The expected values are fixed literals, so a stamp taken from the compiler's date and time
    // macros would not match.
    EXPECT_EQ (info.version, 2);
    EXPECT_STREQ (info.date, L"Mar 15 2016");
    EXPECT_STREQ (info.time, L"17:09:32");
    EXPECT_STREQ (info.revision, L"858");
}

TEST (MultiChannelFx, WholeWrapperDataLiesInstanceAfterInstanceAndNeverOverflows)
{
    MultiChannelFx fx ("zunt.transformer");
    // Measured while there is one instance, so the sizes below follow from it rather than from a
    // hard-coded number.
    const int32_t one = fx.readDataSize (0);
    ASSERT_GT (one, 0);
    fx.setNumChannels (2);
    EXPECT_EQ (fx.readDataSize (0), 2 * one);

    // Room for three blocks although two are read: the third keeps its fill byte and reveals a
    // write past the end.
    std::vector<char> buffer (size_t (3 * one), '\x5a');
    ASSERT_TRUE (fx.readData (0, buffer.data(), 2 * one));
    std::vector<char> second (static_cast<size_t> (one));
    ASSERT_TRUE (fx.readInstanceData (0, second.data(), one, 1));
    EXPECT_TRUE (std::equal (second.begin(), second.end(), buffer.begin() + one));
    EXPECT_EQ (buffer[size_t (2 * one)], '\x5a');

    // A caller's size that holds only the first instance's block: refused, nothing beyond written.
    std::vector<char> small (size_t (2 * one), '\x5a');
    EXPECT_FALSE (fx.readData (0, small.data(), one));
    // Starts at the second block, so the refused call may or may not have filled the first one.
    for (size_t i = size_t (one); i < small.size(); ++i)
        ASSERT_EQ (small[i], '\x5a') << i;
}

TEST (MultiChannelFx, AddedChannelFadesItsDryCopyOnce)
{
    // A mono class with the power stage: the wrapper is never switched on, so the first channel
    // passes unchanged and the second one, created with powerOn(false), dips once.
    MultiChannelFx fx ("zunt.transformer");
    fx.setNumChannels (2);
    // With a constant input of 1.0 each output sample equals the gain applied to it.
    const auto ones = testsupport::constant (1024, 1.0f);
    const auto out = testsupport::processStereo (fx, ones, ones, 512);
    EXPECT_EQ (out[0], ones);
    // The ramp down moves in steps of 1/132, from 130/132 at sample 0 to zero at sample 130.
    for (int i = 0; i <= 130; ++i)
        ASSERT_FLOAT_EQ (out[1][size_t (i)], float (130 - i) / 132.0f) << i;
    for (int i = 131; i < 512; ++i)
        ASSERT_EQ (out[1][size_t (i)], 0.0f) << i;
    // The ramp up waits for the second block: it starts from 0 at sample 512, reaches 131/132 at
    // sample 643, and full level holds from 512 + 132 = 644.
    for (int i = 0; i < 132; ++i)
        ASSERT_FLOAT_EQ (out[1][size_t (512 + i)], float (i) / 132.0f) << i;
    for (int i = 644; i < 1024; ++i)
        ASSERT_EQ (out[1][size_t (i)], 1.0f) << i;
}

TEST (MultiChannelFx, AddedChannelGetsTheWholeLoadedResponse)
{
    // A cabinet combiner with a loaded FIR of 512 floats (2048 bytes), then a second channel: the
    // new instance holds the whole FIR and renders the same input exactly as the first.
    MultiChannelFx fx ("zunt.CabAMCombine");
    const auto fir = testsupport::noise (512, 21, 0.2f);
    ASSERT_TRUE (fx.loadData (0, fir.data(), 2048));
    fx.setParameter (11, 1.0f); // the response path: the FIR alone decides the sound
    fx.setParameter (12, 1.0f);
    // Added after the load and the parameter changes, so the new instance can get them only from
    // the existing one.
    fx.setNumChannels (2);

    ASSERT_EQ (fx.instanceLoadedDataSize (0, 1), 2048);
    std::vector<float> copied (512);
    ASSERT_TRUE (fx.readInstanceLoadedData (0, copied.data(), 2048, 1));
    EXPECT_EQ (copied, fir);
    // The whole-wrapper size adds up the instances: 2 x 2048 bytes.
    EXPECT_EQ (fx.loadedDataSize (0), 4096);

    fx.powerOn (true);
    const auto x = testsupport::noise (4096, 22);
    const auto out = testsupport::processStereo (fx, x, x, 256);
    EXPECT_EQ (out[1], out[0]);
    // Two silent channels would also compare equal, so the level is checked as well.
    EXPECT_GT (testsupport::rms (out[1]), 0.01);
}
