/*
 * Checks how a block model becomes a JSON entry and is read back: plain parameters, the loader's
 * response, the combiner's FIR, and the curve, command, routing flag and captures of tone
 * matching. The usual path fills a model, serialises it, often through text, and reads the entry
 * into a second model that must match the first. Where the order or absence of engine calls
 * matters, a FakeBlock takes the engine block's place and records them. The routing switch,
 * hardware-unit flag and log are shared by the whole process, so tests set them for one scope or
 * clear them before counting.
 */
#include "EngineModelSupport.h"
#include "ModelTestSupport.h"

#include "BlockModel.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>

using namespace modeltest;

namespace
{
// The lowest finite float: JSON can hold it, while minus infinity has no JSON number.
constexpr float kLowest = -3.4028235e38f;
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kMinusInfinity = -std::numeric_limits<float>::infinity();
// Samples in a tone-matching curve; a new block without a curve still writes this many, all zero.
constexpr int kCurveLength = 2048;

// Takes ownership of the raw pointer from create, which is null for a type id it does not know.
std::unique_ptr<BlockModel> makeBlock (const std::string& typeId)
{
    return std::unique_ptr<BlockModel> (BlockModel::create (typeId));
}

/** Through text, as a saved amp goes. */
Json::Value throughText (const Json::Value& json)
{
    return parse (styled (json));
}

// Searches by id because an element's position need not equal its id. The result points into
// params and dangles once that value is reassigned, so it must be looked up again after each new
// serialisation. An element without an id reads as id 0 here.
const Json::Value* elementWithId (const Json::Value& params, int id)
{
    for (const auto& element : params)
        if (element["id"].asInt() == id)
            return &element;
    return nullptr;
}

// JSON numbers come back as doubles. A double holds every finite float exactly, so narrowing gives
// the same float again and whole vectors can be compared for equality.
std::vector<float> floatsOf (const Json::Value& array)
{
    std::vector<float> values;
    for (const auto& v : array)
        values.push_back (float (v.asDouble()));
    return values;
}

// Sample i is i * step - 0.5, so neighbours differ and a shifted or shortened array fails the
// comparison. With count 300 and step 0.003 the values run from -0.5 to about 0.397.
std::vector<float> rampOf (int count, float step)
{
    std::vector<float> values (static_cast<size_t> (count));
    for (int i = 0; i < count; ++i)
        values[size_t (i)] = float (i) * step - 0.5f;
    return values;
}

Json::Value valueArray (const std::vector<float>& values)
{
    // Created as an array explicitly, so an empty vector gives [] and not null.
    Json::Value array (Json::arrayValue);
    for (float v : values)
        array.append (double (v));
    return array;
}

Json::Value paramElement (int id, Json::Value value)
{
    Json::Value element;
    element["id"] = id;
    element["value"] = std::move (value);
    return element;
}

// The block reports its size in bytes: it is divided by sizeof (float) to size the vector and
// multiplied again for the read. The check is an EXPECT because gtest's ASSERT macros need a
// function that returns void.
std::vector<float> loadedOf (BlockModel& block, int channel = 0)
{
    std::vector<float> values (block.readChannelDataSize (0, channel) / sizeof (float));
    EXPECT_TRUE (block.readChannelData (0, values.data(), unsigned (values.size() * sizeof (float)), channel));
    return values;
}
} // namespace

// Covers both directions with one changed parameter, then serialises the copy again: equal texts
// show that no member was lost or altered on the way.
TEST (BlockEntryJson, APlainBlockListsItsParametersAndReadsThemBack)
{
    auto preamp = makeBlock ("zunt.preamp");
    const int count = preamp->getNumParameters();
    ASSERT_GT (count, 3);
    // 0.625 is an exact binary fraction, so it can be compared without a tolerance.
    preamp->setParam (2, 0.625f, nullptr);
    preamp->set ("isActive", makeVariant (true), nullptr);
    preamp->set ("name", makeVariant ("Lead"), nullptr);
    preamp->select();

    const Json::Value entry = preamp->serializeToJson();
    EXPECT_EQ (entry["id"].asString(), "zunt.preamp");
    EXPECT_EQ (entry["name"].asString(), "Lead");
    EXPECT_TRUE (entry["isActive"].isBool());
    EXPECT_TRUE (entry["isActive"].asBool());
    // The selection is stored as text. Comparing Json::Value objects also compares their types, so
    // a boolean true would fail here.
    EXPECT_EQ (entry["selected"], Json::Value ("true"));
    ASSERT_EQ (entry["params"].size(), Json::ArrayIndex (count));
    for (int i = 0; i < count; ++i)
    {
        EXPECT_TRUE (entry["params"][i]["id"].isInt());
        EXPECT_EQ (entry["params"][i]["id"].asInt(), i);
        EXPECT_TRUE (entry["params"][i]["value"].isDouble());
        // Compared after narrowing to float, because the model works in floats and JSON in
        // doubles.
        EXPECT_EQ (float (entry["params"][i]["value"].asDouble()), preamp->getParam (i));
    }

    auto copy = makeBlock ("zunt.preamp");
    copy->deserializeJson (throughText (entry));
    EXPECT_EQ (copy->getParam (2), 0.625f);
    EXPECT_TRUE (copy->getCore()->isActive()) << "reading switches the engine block on";
    EXPECT_EQ (copy->getString ("name"), "Lead");
    EXPECT_TRUE (copy->isSelected());
    EXPECT_EQ (styled (copy->serializeToJson()), styled (entry));
}

TEST (BlockEntryJson, ElementsWithoutIdOrValueAreSkippedMissingParamsReadNothing)
{
    // The model owns the core after setCore; this raw pointer only looks into it while the model
    // lives. The model is reset before binding because reset drops the core.
    auto* core = new FakeBlock (3);
    BlockModel block;
    block.reset();
    block.setCore (core);

    // Three unusable elements come before the good one: no value, no id, and a bare number that is
    // no object. Only "set 2" may follow; a missing id taken as 0 would show up as "set 0".
    Json::Value entry = parse (R"({"id": "fake", "name": "N", "params": [{"id": 0}, {"value": 0.5}, 7, {"id": 2, "value": 0.25}]})");
    block.deserializeJson (entry);
    EXPECT_EQ (core->calls, (std::vector<std::string> { "set 2" }));
    EXPECT_EQ (core->values[2], 0.25f);

    // Cleared so that the empty list below speaks for the second read alone.
    core->calls.clear();
    block.deserializeJson (parse (R"({"id": "fake", "name": "M"})"));
    EXPECT_TRUE (core->calls.empty());
    EXPECT_EQ (block.getString ("name"), "M");
}

// The loader's entry carries its response after its parameters, at the position of the parameter
// count, and the wave file's facts. A response with a NaN sample never reaches the engine.
TEST (BlockEntryJson, LoaderRoundTripWithItsResponse)
{
    auto loader = makeBlock ("zunt.IRLoader");
    const int count = loader->getNumParameters();
    std::vector<float> response = rampOf (300, 0.003f);
    std::vector<float> poisoned = response;
    // One bad sample among 300 is enough for the whole write to be refused.
    poisoned[7] = kNaN;
    EXPECT_FALSE (loader->writeChannelData (0, poisoned.data(), unsigned (poisoned.size() * sizeof (float)), 0));
    // The size is in bytes: 300 floats make 1200. This write comes after the refused one, which
    // shows that a refusal does not block later data.
    ASSERT_TRUE (loader->writeChannelData (0, response.data(), unsigned (response.size() * sizeof (float)), 0));
    loader->set ("wavFileName", makeVariant ("cab 4x12.wav"), nullptr);
    loader->set ("wavSampleRate", makeVariant (48000.0f), nullptr);
    loader->set ("wavBitDepth", makeVariant (uint32_t (24)), nullptr);
    loader->setParam (0, 0.5f, nullptr);

    const Json::Value entry = throughText (loader->serializeToJson());
    EXPECT_EQ (entry["wavFileName"].asString(), "cab 4x12.wav");
    EXPECT_TRUE (entry["wavBitDepth"].isUInt());
    EXPECT_EQ (entry["wavBitDepth"].asUInt(), 24u);
    EXPECT_EQ (entry["wavSampleRate"].asDouble(), 48000.0);
    // One element more than there are parameters: the response is appended at index count, and its
    // id is count as well.
    ASSERT_EQ (entry["params"].size(), Json::ArrayIndex (count + 1));
    const Json::Value& written = entry["params"][count];
    EXPECT_EQ (written["id"].asInt(), count);
    const std::vector<float> expected = response;
    EXPECT_EQ (floatsOf (written["value"]), expected);

    // The log collects lines from all tests, so it is cleared to make the count below cover this
    // one read.
    LogCapture::instance().clear();
    auto copy = makeBlock ("zunt.IRLoader");
    copy->deserializeJson (entry);
    EXPECT_EQ (LogCapture::instance().count ("success to set impulse value to DSP"), 1);
    EXPECT_EQ (loadedOf (*copy), expected);
    EXPECT_EQ (copy->getString ("wavFileName"), "cab 4x12.wav");
    // JSON knows only numbers, so reading has to restore the kind of each member: float for the
    // rate, unsigned for the bit depth.
    EXPECT_EQ (copy->get ("wavSampleRate")->getType(), QMVariant::kFloat);
    EXPECT_EQ (copy->getFloat ("wavSampleRate"), 48000.0f);
    EXPECT_EQ (copy->get ("wavBitDepth")->getType(), QMVariant::kUInt);
    EXPECT_EQ (copy->getUInt ("wavBitDepth"), 24u);
    EXPECT_EQ (copy->getParam (0), 0.5f);
    EXPECT_EQ (styled (copy->serializeToJson()), styled (entry));
}

// The combiner's FIR arrives as an array value; the block runs one instance per channel and both
// convolve with it.
TEST (BlockEntryJson, CombinerTakesAFirForEveryChannel)
{
    auto combiner = makeBlock ("zunt.CabAMCombine");
    const std::vector<float> fir = rampOf (96, 0.01f);
    Json::Value entry;
    entry["id"] = "zunt.CabAMCombine";
    entry["params"].append (paramElement (3, 0.25));
    // An array value is loaded as channel data, unlike the plain number of element 3, which sets a
    // parameter.
    entry["params"].append (paramElement (19, valueArray (fir)));
    combiner->deserializeJson (entry);
    EXPECT_EQ (combiner->getParam (3), 0.25f);
    EXPECT_EQ (loadedOf (*combiner, 0), fir);
    // The entry holds the FIR once, yet channel 1 must return it too.
    EXPECT_EQ (loadedOf (*combiner, 1), fir);
}

// Tone matching ---------------------------------------------------------------------------------

// Its command, parameter 0, travels as element 100 and is applied after every other value: it may
// start the stage those values belong to.
TEST (ToneMatchingEntry, TheCommandIsSetLastAndDefaultsToZero)
{
    struct Case
    {
        const char* label;
        const char* params;
        float command;
    };
    // Both rows hold an element with id 0, which must not cause a call at its own place in the
    // list. With element 100 the command becomes 0.4; without it, 0.
    for (const Case& row : { Case { "with 100", R"([{"id": 0, "value": 0}, {"id": 100, "value": 0.4}, {"id": 3, "value": 0.7}, {"id": 1, "value": 0.2}])", 0.4f },
                             Case { "without 100", R"([{"id": 0, "value": 0}, {"id": 3, "value": 0.7}, {"id": 1, "value": 0.2}])", 0.0f } })
    {
        SCOPED_TRACE (row.label);
        auto* core = new FakeBlock (9, "zunt.toneMatching");
        BlockModel block;
        block.reset();
        block.setCore (core);
        Json::Value entry;
        entry["id"] = "zunt.toneMatching";
        entry["params"] = parse (row.params);
        block.deserializeJson (entry);
        // The other values keep the order of the entry, 3 before 1, and "set 0" comes once, at the
        // end.
        EXPECT_EQ (core->calls, (std::vector<std::string> { "set 3", "set 1", "set 0" }));
        EXPECT_EQ (core->values[0], row.command);
        EXPECT_EQ (core->values[3], 0.7f);
    }
}

// A curve with NaN never reaches the engine, so what is written round-trips exactly.
TEST (ToneMatchingEntry, CurveRoundTripRefusesNaN)
{
    auto block = makeBlock ("zunt.toneMatching");
    std::vector<float> curve = rampOf (kCurveLength, 0.0004f);
    std::vector<float> poisoned = curve;
    // NaN at the first sample and in the middle, so a check of one end alone would not do.
    poisoned[0] = poisoned[1000] = kNaN;
    EXPECT_FALSE (block->writeChannelData (0, poisoned.data(), unsigned (poisoned.size() * sizeof (float)), 0));
    ASSERT_TRUE (block->writeChannelData (0, curve.data(), unsigned (curve.size() * sizeof (float)), 0));
    block->setParam (5, 0.3f, nullptr);

    const Json::Value entry = throughText (block->serializeToJson());
    const Json::Value& params = entry["params"];
    // The curve is element 0 and the parameters follow, so parameter i sits at position i + 1. Ids
    // alone would be ambiguous, as the curve already uses id 0.
    ASSERT_EQ (params.size(), Json::ArrayIndex (1 + block->getNumParameters()));
    EXPECT_EQ (params[0]["id"].asInt(), 0);
    const std::vector<float> expected = curve;
    EXPECT_EQ (floatsOf (params[0]["value"]), expected);
    EXPECT_EQ (params[1]["id"].asInt(), 100) << "parameter 0 is written under 100";
    for (int i = 1; i < block->getNumParameters(); ++i)
        EXPECT_EQ (params[Json::ArrayIndex (i + 1)]["id"].asInt(), i);

    auto copy = makeBlock ("zunt.toneMatching");
    copy->deserializeJson (entry);
    EXPECT_EQ (loadedOf (*copy), expected);
    EXPECT_EQ (copy->getParam (5), 0.3f);
}

// Before any curve was computed or loaded the read of the curve fails; what is written then is
// zeros, never the memory the read was given.
TEST (ToneMatchingEntry, ACurveThatCannotBeReadIsWrittenAsZeros)
{
    auto fresh = makeBlock ("zunt.toneMatching");
    const Json::Value entry = fresh->serializeToJson();
    // With no curve the length is still the full 2048 samples.
    EXPECT_EQ (floatsOf (entry["params"][0]["value"]), std::vector<float> (kCurveLength, 0.0f));

    auto* core = new FakeBlock (9, "zunt.toneMatching");
    // The fake reports room for 16 samples but fails the read. The expected 16 zeros show that the
    // length follows the reported size and that 0.5 does not leak through.
    core->loaded = std::vector<float> (16, 0.5f);
    core->failLoadedRead = true;
    BlockModel block;
    block.reset();
    // This model is not made by create, so its id is set by hand.
    block.set ("id", makeVariant (BlockModel::kToneMatchingId), nullptr);
    block.setCore (core);
    EXPECT_EQ (floatsOf (block.serializeToJson()["params"][0]["value"]), std::vector<float> (16, 0.0f));
}

TEST (ToneMatchingEntry, RoutingIsWrittenAndReadUnlessAUnitIsConnected)
{
    // The switch starts on, so the true written below must come from it and not from the member's
    // default of false.
    ScopedRoutingSwitch routing (true);
    auto block = makeBlock ("zunt.toneMatching");
    Json::Value entry = block->serializeToJson();
    EXPECT_TRUE (entry["IsAudioRouting"].isBool());
    EXPECT_TRUE (entry["IsAudioRouting"].asBool());

    entry["IsAudioRouting"] = false;
    block->deserializeJson (entry);
    EXPECT_FALSE (routing.on);

    entry["IsAudioRouting"] = true;
    {
        // Connected only inside these braces; the flag must be cleared again before the next read,
        // which expects routing to be applied.
        ScopedHardwareUnit unit;
        block->deserializeJson (entry);
        EXPECT_FALSE (routing.on) << "the unit runs amp matching itself";
    }
    entry.removeMember ("IsAudioRouting");
    // Turned on first, so that the false below can only come from the read.
    routing.on = true;
    block->deserializeJson (entry);
    EXPECT_FALSE (routing.on) << "a missing member reads as false";
}

// The captures: a source capture flagged by parameter 1 is written as element 101 (the target,
// parameter 2, as 102). A spectrum bin that captured nothing reads minus infinity, which JSON
// cannot hold: it is written as the lowest float.
TEST (ToneMatchingEntry, CapturesAreClampedAndMostlyEmptyOnesGiveWayToTheStoredOnes)
{
    // Captures are written only while a switch is published. Its state does not matter here, so it
    // stays off.
    ScopedRoutingSwitch routing;
    auto block = makeBlock ("zunt.toneMatching");
    Json::Value entry = throughText (block->serializeToJson());
    EXPECT_EQ (elementWithId (entry["params"], 101), nullptr) << "nothing captured, nothing written";

    block->setParam (1, 1.0f, nullptr);
    entry = throughText (block->serializeToJson());
    const Json::Value* source = elementWithId (entry["params"], 101);
    ASSERT_NE (source, nullptr);
    const std::vector<float> written = floatsOf ((*source)["value"]);
    // readDataSize (0) is in bytes, hence the division to get the number of bins.
    ASSERT_EQ (written.size(), size_t (block->readDataSize (0) / sizeof (float)));
    EXPECT_EQ (written, std::vector<float> (written.size(), kLowest)) << "an empty capture is all minus infinity";
    EXPECT_EQ (elementWithId (entry["params"], 102), nullptr);

    // A stored capture takes over from one with more than 1000 empty bins.
    std::vector<float> stored = rampOf (2048, 0.01f);
    stored[5] = kMinusInfinity;
    // writeBlob takes a count of floats, not bytes. The live capture is still empty in every bin,
    // well over the limit of 1000, so this one replaces it.
    ASSERT_TRUE (block->getCore()->writeBlob (101, stored.data(), int (stored.size())));
    block->setParam (2, 1.0f, nullptr);
    entry = throughText (block->serializeToJson());
    std::vector<float> expected = stored;
    // The single minus infinity in the stored capture is clamped on writing too.
    expected[5] = kLowest;
    ASSERT_NE (elementWithId (entry["params"], 101), nullptr);
    EXPECT_EQ (floatsOf ((*elementWithId (entry["params"], 101))["value"]), expected);
    const Json::Value* target = elementWithId (entry["params"], 102);
    ASSERT_NE (target, nullptr);
    EXPECT_EQ (floatsOf ((*target)["value"]), std::vector<float> (written.size(), kLowest)) << "no stored target";

    // Reading stores them back in the engine block.
    auto copy = makeBlock ("zunt.toneMatching");
    copy->deserializeJson (entry);
    DSPLib::FloatBuffer back;
    ASSERT_TRUE (copy->getCore()->readStoredCapture (101, back));
    // The copy holds the clamped value at index 5, since the original minus infinity did not
    // survive the entry.
    EXPECT_EQ (std::vector<float> (back.getData(), back.getData() + back.getSize()), expected);
    // For id 102 the size is compared with a count of floats directly, unlike readDataSize (0)
    // above.
    EXPECT_EQ (copy->readDataSize (102), written.size());
    EXPECT_EQ (copy->getParam (1), 1.0f);
    EXPECT_EQ (copy->getParam (2), 1.0f);
}

// The plug-in publishes no routing switch: no routing, no stored captures either way.
TEST (ToneMatchingEntry, WithoutARoutingSwitchTheEntryHasNoRoutingAndNoCaptures)
{
    auto block = makeBlock ("zunt.toneMatching");
    block->setParam (1, 1.0f, nullptr);
    block->setParam (2, 1.0f, nullptr);
    Json::Value entry = block->serializeToJson();
    EXPECT_FALSE (entry.isMember ("IsAudioRouting"));
    EXPECT_EQ (elementWithId (entry["params"], 101), nullptr);
    EXPECT_EQ (elementWithId (entry["params"], 102), nullptr);

    // Added by hand because nothing was written: this tests the reading side, which must ignore a
    // capture the entry does hold.
    entry["params"].append (paramElement (101, valueArray ({ 1.0f, 2.0f })));
    auto copy = makeBlock ("zunt.toneMatching");
    copy->deserializeJson (entry);
    EXPECT_EQ (copy->readDataSize (101), 0u);
}
