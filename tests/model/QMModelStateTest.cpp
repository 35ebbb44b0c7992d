/*
 * Tests the state a model holds: access by key and by path, reset, the life of child models, and
 * JSON in both directions. Most tests start from a reset KindsModel, which holds a string, a bool,
 * a float, both integer kinds and a CountedModel child. The kind an attribute holds decides how
 * its JSON member is converted, and reading JSON neither changes that kind nor adds keys. The last
 * tests send floats through written text and a strict parser, and check the split and join
 * helpers.
 */
#include "ModelTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>

using namespace modeltest;

namespace
{
struct Fresh
{
    Fresh() { model.reset(); }
    KindsModel model;
};
} // namespace

TEST (ModelPaths, AMissingKeyIsCreatedEmptyAndLeftOutOfJson)
{
    Fresh f;
    // Has to come before get(), which creates the key.
    EXPECT_FALSE (f.model.has ("x"));
    EXPECT_EQ (f.model.get ("x"), nullptr);
    EXPECT_TRUE (f.model.has ("x")) << "a read creates the key";
    EXPECT_FALSE (f.model.serializeJsonKeys ({ "x", "s" }).isMember ("x"));
    EXPECT_EQ (f.model.serializeJsonKeys ({ "x", "s" }), jsonOf (R"({"s":"text"})"));
}

TEST (ModelPaths, PathsReachIntoChildModelsOnly)
{
    Fresh f;
    // The reference stays valid while the model holds this child, that is until a reset or a new
    // value for the key.
    auto& child = modelOf<CountedModel> (f.model.get ("child"));

    EXPECT_EQ (f.model.getInt ("child/x"), 1);
    EXPECT_EQ (f.model.find ("child/name")->getString(), "child");

    EXPECT_EQ (f.model.get ("child/missing"), nullptr);
    EXPECT_TRUE (child.has ("missing")) << "created in the model that should hold it";
    // has() takes the whole text as one key and does not follow paths, or it would be true after
    // the line above.
    EXPECT_FALSE (f.model.has ("child/missing"));

    EXPECT_EQ (f.model.get ("s/b"), nullptr) << "through a string";
    EXPECT_FALSE (f.model.has ("b/c"));
    EXPECT_EQ (f.model.get ("nothing/here"), nullptr) << "through a missing key";
    EXPECT_TRUE (f.model.has ("nothing")) << "the first part is created, empty";

    // A trailing separator adds no part, so the whole text is the key.
    EXPECT_EQ (f.model.get ("s/"), nullptr);
    // The text "s/" has the single part s, yet the whole text is looked up, so the answer was
    // empty and not "text".
    EXPECT_TRUE (f.model.has ("s/"));
}

TEST (ModelPaths, TypedGettersGiveZeroValuesForMissingKeys)
{
    Fresh f;
    EXPECT_EQ (f.model.getString ("none"), "");
    EXPECT_EQ (f.model.getInt ("none"), 0);
    EXPECT_EQ (f.model.getUInt ("none"), 0u);
    EXPECT_EQ (f.model.getFloat ("none"), 0.0f);
    EXPECT_FALSE (f.model.getBool ("none"));
    EXPECT_EQ (f.model.getInt ("s/deeper"), 0);

    EXPECT_EQ (f.model.getString ("s"), "text");
    EXPECT_EQ (f.model.getInt ("i"), -7);
    EXPECT_EQ (f.model.getUInt ("u"), 4294967295u);
    EXPECT_EQ (f.model.getFloat ("f"), 0.5f);
    EXPECT_TRUE (f.model.getBool ("b"));
}

TEST (ModelReset, ReplacesAttributesKeepsListeners)
{
    Fresh f;
    int calls = 0;
    f.model.onAnyChange (nullptr, [&] (std::string, void*, const QMModel::AttributeMap&, void*) { ++calls; });
    // Holding the old child keeps it alive through the reset, so the new one can't get the same
    // address and look equal.
    const auto oldChild = f.model.get ("child");
    f.model.set ("extra", makeVariant ("e"), nullptr);
    calls = 0;

    f.model.reset();
    EXPECT_EQ (calls, 0);
    EXPECT_FALSE (f.model.has ("extra"));
    EXPECT_NE (f.model.get ("child"), oldChild) << "a new child";

    f.model.set ("s", makeVariant ("n"), nullptr);
    EXPECT_EQ (calls, 1);

    // Given values only fill keys without a default: s goes back to "text" while added is new.
    f.model.resetWith ({ { "s", makeVariant ("ignored") }, { "added", makeVariant (int32_t (4)) } });
    EXPECT_EQ (f.model.getString ("s"), "text") << "a default keeps its value";
    EXPECT_EQ (f.model.getInt ("added"), 4);
}

TEST (ModelReset, ReleasedChildIsDeleted)
{
    // The checks below use absolute counts, so no model of an earlier test may still be alive.
    ASSERT_EQ (CountedModel::alive, 0);
    {
        Fresh f;
        EXPECT_EQ (CountedModel::alive, 1);
        f.model.reset();
        EXPECT_EQ (CountedModel::alive, 1) << "the old child went with the old attributes";
        f.model.set ("child", nullptr, nullptr);
        EXPECT_EQ (CountedModel::alive, 0);
    }
    EXPECT_EQ (CountedModel::alive, 0);
}

namespace
{
struct JsonReadCase
{
    const char* key;
    const char* member; // JSON text of the member; nullptr: the member is absent
    std::string expected; // text of the value afterwards
    // Whether the reading raises a change event; a member that is left alone raises none.
    bool raises;
};

class ModelJsonRead : public ::testing::TestWithParam<JsonReadCase>
{
};

// For a string, a number becomes text by its value and not its spelling: 2.0 gives "2", and
// 3000000000 still fits an unsigned 32-bit integer and stays whole. -3000000000 fits neither
// 32-bit kind, so it comes out as a double with six decimals. For the other kinds null counts as a
// value: it gives zero and raises an event, while a string ignores it.
const JsonReadCase jsonReadCases[] = {
    // strings take strings and number texts; other JSON types leave them alone
    { "s", "\"abc\"", "abc", true },
    { "s", "5", "5", true },
    { "s", "-5", "-5", true },
    { "s", "2.0", "2", true },
    { "s", "2.5", "2.500000", true },
    { "s", "3000000000", "3000000000", true },
    { "s", "-3000000000", "-3000000000.000000", true },
    { "s", "1e20", "100000000000000000000.000000", true },
    { "s", "true", "text", false },
    { "s", "null", "text", false },
    { "s", "[1]", "text", false },
    { "s", "{}", "text", false },
    { "s", nullptr, "text", false },
    // other kinds follow the library's conversions; null reads as zero
    { "f", "1.25", "1.250000", true },
    { "f", "2", "2.000000", true },
    { "f", "true", "1.000000", true },
    { "f", "null", "0.000000", true },
    { "b", "false", "0", true },
    { "b", "2", "1", true },
    { "b", "0.0", "0", true },
    { "b", "null", "0", true },
    { "i", "42", "42", true },
    { "i", "3.0", "3", true },
    { "i", "true", "1", true },
    { "i", "null", "0", true },
    { "u", "7", "7", true },
    { "u", "4294967295", "4294967295", true },
    { "u", "null", "0", true },
};

TEST_P (ModelJsonRead, ByTheHeldKind)
{
    const auto& c = GetParam();
    Fresh f;
    const int heldType = f.model.get (c.key)->getType();
    EventRecorder recorder;
    // With no named events only the any-change listener is there, so one change gives one line.
    recorder.listenTo (f.model, {});

    Json::Value json (Json::objectValue);
    // The text is parsed as the single element of an array and taken out again. Without a member
    // the object stays empty.
    if (c.member != nullptr)
        json[c.key] = jsonOf (std::string ("[") + c.member + "]")[0];

    // A fixed key list reads absent members too, as the null value.
    f.model.deserializeJsonKeys ({ c.key }, json);

    EXPECT_EQ (text (f.model.get (c.key)), c.expected);
    EXPECT_EQ (f.model.get (c.key)->getType(), heldType) << "the kind never changes";
    EXPECT_EQ (recorder.lines.size(), c.raises ? 1u : 0u);
}

INSTANTIATE_TEST_SUITE_P (Table, ModelJsonRead, ::testing::ValuesIn (jsonReadCases),
                          [] (const auto& info) { return "case" + std::to_string (info.index); });
} // namespace

TEST (ModelJson, ReadsChildrenAndNeverCreatesAttributes)
{
    Fresh f;
    const auto child = f.model.get ("child");
    f.model.deserializeJson (jsonOf (R"({"child": {"x": 9, "name": "kid", "y": 1}, "extra": 1, "s": "t"})"));

    // Pointers to the child stay good across a reading, unlike a reset, which makes a new child.
    EXPECT_EQ (f.model.get ("child"), child) << "the child reads in place";
    EXPECT_EQ (f.model.getInt ("child/x"), 9);
    EXPECT_EQ (f.model.getString ("child/name"), "kid");
    EXPECT_FALSE (modelOf<CountedModel> (child).has ("y"));
    EXPECT_FALSE (f.model.has ("extra"));
    EXPECT_EQ (f.model.getString ("s"), "t");

    // A key held empty is skipped.
    f.model.store ("s", nullptr);
    f.model.deserializeJson (jsonOf (R"({"s": "u"})"));
    EXPECT_EQ (f.model.get ("s"), nullptr);
}

TEST (ModelJson, ConversionErrorsReachTheCallerEarlierValuesStay)
{
    struct Case
    {
        const char* label;
        const char* json;
        const char* probeKey;
        const char* probeText; // the probe's text after the failed reading
    };

    // Members are read in name order ("b", "child", "f", "i", "s", "u").
    const Case cases[] = {
        { "text for a float", R"({"b": false, "f": "abc"})", "b", "0" },
        { "array for an int", R"({"b": false, "i": [1]})", "b", "0" },
        { "too big for an int", R"({"b": false, "i": 3000000000})", "b", "0" },
        { "negative for an unsigned", R"({"b": false, "u": -1})", "b", "0" },
        { "object for an unsigned", R"({"s": "x", "u": {"a": 1}})", "s", "x" },
        { "number for a child", R"({"b": false, "child": 5})", "b", "0" },
        { "text for a bool stops the reading", R"({"b": "yes", "f": 2})", "f", "0.500000" },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.label);
        Fresh f;
        // A failed reading is not undone. With {"b": false, "f": "abc"} b is already 0 when f
        // throws; in the last case b throws first, so f keeps 0.5 although its own member is good.
        EXPECT_THROW (f.model.deserializeJson (jsonOf (c.json)), Json::LogicError);
        EXPECT_EQ (text (f.model.get (c.probeKey)), c.probeText);

        f.model.set ("s", makeVariant ("usable"), nullptr);
        EXPECT_EQ (f.model.getString ("s"), "usable");
    }
}

TEST (ModelJson, WritesEveryKind)
{
    Fresh f;
    const auto json = f.model.serializeToJson();
    EXPECT_EQ (json, jsonOf (R"({"b": true, "child": {"name": "child", "x": 1}, "f": 0.5, "i": -7, "s": "text", "u": 4294967295})"));
    EXPECT_TRUE (json["f"].isDouble() && ! json["f"].isIntegral());
    EXPECT_EQ (json["i"].type(), Json::intValue);
    EXPECT_EQ (json["u"].type(), Json::uintValue);
    EXPECT_EQ (json["b"].type(), Json::booleanValue);

    // A float is widened, not rounded through text.
    f.model.set ("f", makeVariant (0.1f), nullptr);
    // Widening 0.1f gives 0.10000000149011612, and that is what must be written; 0.1 would be a
    // different double.
    EXPECT_EQ (f.model.serializeToJson()["f"].asDouble(), static_cast<double> (0.1f));

    // A model value without a model is left out like an empty one.
    f.model.set ("child", makeVariant (static_cast<QMModel*> (nullptr)), nullptr);
    EXPECT_FALSE (f.model.serializeToJson().isMember ("child"));

    KindsModel bare; // never reset: holds nothing
    EXPECT_EQ (bare.serializeJsonKeys ({ "a" }), Json::Value (Json::objectValue));
}

TEST (ModelJson, RoundTripGivesTheSameValues)
{
    Fresh source;
    source.model.set ("f", makeVariant (-2.75f), nullptr);
    source.model.set ("s", makeVariant ("é ü"), nullptr);
    source.model.set ("u", makeVariant (uint32_t (3000000000u)), nullptr);
    // set() would take child/x as a literal key of the parent, so the child is fetched and set
    // itself.
    asModel (source.model.get ("child"))->set ("x", makeVariant (int32_t (12)), nullptr);

    Fresh copy;
    copy.model.deserializeJson (source.model.serializeToJson());
    EXPECT_EQ (copy.model.serializeToJson(), source.model.serializeToJson());
}

namespace
{
/** The document text as the program writes it. */
std::string writeText (const Json::Value& json)
{
    Json::StreamWriterBuilder builder;
    // No indentation also means no blanks and no line breaks, so a member reads as "f":0.5 and can
    // be searched for.
    builder["indentation"] = "";
    return Json::writeString (builder, json);
}

/** Parses as a strict reader would; false with the reason when the text is not JSON. */
bool parseStrictly (const std::string& text, Json::Value& json, std::string& errors)
{
    Json::CharReaderBuilder builder;
    // Strict mode refuses what JSON has no form for, such as NaN and infinity, and also text after
    // the document.
    Json::CharReaderBuilder::strictMode (&builder.settings_);
    const std::unique_ptr<Json::CharReader> reader (builder.newCharReader());
    return reader->parse (text.data(), text.data() + text.size(), &json, &errors);
}
} // namespace

TEST (ModelJson, FloatsBeyondTheFloatRangeAreHeldFiniteSoEveryWrittenDocumentReadsBack)
{
    constexpr float kLargest = std::numeric_limits<float>::max();
    constexpr float kInfinity = std::numeric_limits<float>::infinity();
    constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

    struct Case
    {
        const char* label;
        // Infinity and NaN have no form in JSON text, so the rows that are read put the number
        // into a Json::Value directly.
        bool readFromJson; // else set() from code
        double value;
        float held;
        const char* written; // the member's text in the written document
    };

    // The largest float is 3.4028234663852886e+38. A number beyond it is held as that value with
    // its sign, so 1e39 and infinity come out alike, and NaN is held as 0. 3.4028235e38, the usual
    // short form of the largest float, is slightly above it as a double and must come back to it.
    const Case cases[] = {
        { "1e39 read", true, 1e39, kLargest, "3.4028234663852886e+38" },
        { "-1e39 read", true, -1e39, -kLargest, "-3.4028234663852886e+38" },
        { "1e308 read", true, 1e308, kLargest, "3.4028234663852886e+38" },
        { "largest float as printed, read", true, 3.4028235e38, kLargest, "3.4028234663852886e+38" },
        { "infinity read", true, kInfinity, kLargest, "3.4028234663852886e+38" },
        { "-infinity read", true, -kInfinity, -kLargest, "-3.4028234663852886e+38" },
        { "NaN read", true, kNaN, 0.0f, "0.0" },
        { "infinity set", false, kInfinity, kLargest, "3.4028234663852886e+38" },
        { "-infinity set", false, -kInfinity, -kLargest, "-3.4028234663852886e+38" },
        { "NaN set", false, kNaN, 0.0f, "0.0" },
        // finite floats keep their value and their exact text
        { "-2.75 read", true, -2.75, -2.75f, "-2.75" },
        { "0.1f set", false, 0.1f, 0.1f, "0.10000000149011612" },
        { "largest float set", false, kLargest, kLargest, "3.4028234663852886e+38" },
        { "smallest subnormal set", false, std::numeric_limits<float>::denorm_min(),
          std::numeric_limits<float>::denorm_min(), "1.4012984643248171e-45" },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.label);
        Fresh source;
        if (c.readFromJson)
        {
            Json::Value json (Json::objectValue);
            json["f"] = c.value;
            source.model.deserializeJson (json);
        }
        else
        {
            // The rows that come here hold a float widened to double, so the cast gives the same
            // float back. A value such as 1e39 belongs in the rows that are read, since casting it
            // to float is undefined.
            source.model.set ("f", makeVariant (static_cast<float> (c.value)), nullptr);
        }

        EXPECT_EQ (source.model.getFloat ("f"), c.held);

        const auto text = writeText (source.model.serializeToJson());
        // The comma ends the number: f is followed by i in name order, so "-2.75," can't match a
        // longer number such as -2.750001.
        EXPECT_NE (text.find (std::string ("\"f\":") + c.written + ","), std::string::npos) << text;

        Json::Value reread;
        std::string errors;
        ASSERT_TRUE (parseStrictly (text, reread, errors)) << errors << text;

        Fresh copy;
        copy.model.deserializeJson (reread);
        // One more round must change nothing, neither the value held nor a character of the text.
        EXPECT_EQ (copy.model.getFloat ("f"), c.held);
        EXPECT_EQ (writeText (copy.model.serializeToJson()), text);
    }
}

TEST (ModelHelpers, SplitAndJoin)
{
    struct Case
    {
        const char* text;
        std::vector<std::string> parts;
    };

    // An empty text has no parts and a trailing separator adds none, but a leading or doubled one
    // gives an empty part. Paths depend on this: "s/" counts as one part.
    const Case cases[] = {
        { "a", { "a" } },
        { "a/b/c", { "a", "b", "c" } },
        { "a/b/", { "a", "b" } },
        { "a//b", { "a", "", "b" } },
        { "/a", { "", "a" } },
        { "", {} },
    };

    for (const auto& c : cases)
        EXPECT_EQ (splitString (c.text, '/'), c.parts) << c.text;

    // Empty parts are kept, so a//b survives splitting and joining; a/b/ does not and comes back
    // as a/b.
    EXPECT_EQ (joinStrings ({ "a", "", "b" }, "/"), "a//b");
    EXPECT_EQ (joinStrings ({}, "/"), "");
    EXPECT_EQ (QMModel::changeEventName ("level"), "change:level");
    EXPECT_EQ (QMModel::keysOf ({ { "b", nullptr }, { "a", nullptr } }), (QMModel::KeyList { "a", "b" }));
    // A listener has to check for null before using an argument: a bind() event, for example,
    // carries no oldValue.
    EXPECT_EQ (QMModel::getEventArg ({ { "a", makeVariant ("1") } }, "missing"), nullptr);
}
