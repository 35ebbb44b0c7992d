// A finished tone match folds into the cabinet through the real FIR combiner; anything short of
// that leaves the blocks as they were.

#include "CabToneMatchCombination.h"
#include "PresetRecordJson.h"
#include "PresetRecordWalk.h"

#include "framework/FxRegistry.h"
#include "framework/IFxCommon.h"
#include "framework/ProcessBlock.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

using namespace qm::device;

namespace
{
// Builds a decaying cosine, so neighbouring values differ and a shifted or reordered copy would
// not compare equal. Value i is scale * exp(-0.01 i) * cos(0.3 i): with scale 0.5 the first three
// are 0.5, about 0.473 and about 0.404. A count of 0 gives an empty array, not null, which the
// empty curve case relies on.
Json::Value numbers (int count, double scale)
{
    Json::Value values (Json::arrayValue);
    for (int i = 0; i < count; ++i)
        values.append (scale * std::exp (-0.01 * i) * std::cos (0.3 * i));
    return values;
}

Json::Value param (int id, const Json::Value& value)
{
    Json::Value p;
    p["id"] = id;
    p["value"] = value;
    return p;
}

// Entries keep the order they are given in, so a position in "params" need not be the entry's id.
// An empty list still leaves an empty array there.
Json::Value block (const char* id, std::initializer_list<Json::Value> params)
{
    Json::Value b;
    b["id"] = id;
    b["isActive"] = true;
    b["params"] = Json::Value (Json::arrayValue);
    for (const auto& p : params)
        b["params"].append (p);
    return b;
}

// The stage sits under id 100 but at position 6, after the curve and ids 4 to 8. Those five carry
// different values, 0.4 to 0.8, so that a mixed-up copy shows.
Json::Value toneMatch (double stage, int curveLength = 2048)
{
    return block ("zunt.toneMatching", { param (0, numbers (curveLength, 1.0)), param (4, 0.4), param (5, 0.5), param (6, 0.6),
                                         param (7, 0.7), param (8, 0.8), param (100, stage) });
}

Json::Value cab (double model) { return block ("zunt.cab", { param (0, model), param (1, 0.5) }); }

// There is no id 7: ids 0 to 6 carry 0.1 to 0.7, and the response has id 8 at position 7.
Json::Value loader (const Json::Value& response)
{
    return block ("zunt.IRLoader", { param (0, 0.1), param (1, 0.2), param (2, 0.3), param (3, 0.4), param (4, 0.5),
                                     param (5, 0.6), param (6, 0.7), param (8, response) });
}

Json::Value list (std::initializer_list<Json::Value> blocks)
{
    Json::Value items (Json::arrayValue);
    for (const auto& b : blocks)
        items.append (b);
    return items;
}

/** The combiner's own answer for these inputs, asked directly. */
std::vector<float> combinerAnswer (const Json::Value& curve, const Json::Value* response, float model)
{
    std::unique_ptr<DSPLib::IFxCommon> fx (DSPLib::FxRegistry::createFx ("zunt.combineFIR"));
    std::vector<float> c, r;
    for (const auto& v : curve)
        c.push_back (v.asFloat());
    // Sizes are passed in bytes, four to a float: a curve of 2048 values is 8192 bytes.
    fx->loadData (0, c.data(), int32_t (c.size() * 4));
    if (response != nullptr)
    {
        for (const auto& v : *response)
            r.push_back (v.asFloat());
        fx->loadData (1, r.data(), int32_t (r.size() * 4));
    }
    else
        fx->setParameter (0, model);
    // Goes with the branch above: 1 when a response was loaded into slot 1, 0 when only the model
    // number was set.
    fx->setParameter (1, response != nullptr ? 1.0f : 0.0f);
    // The block carries no samples. The processing call is made for the combination alone, whose
    // result is read back from slot 0, where the curve went in; its size is therefore asked for
    // after the call.
    DSPLib::ProcessBlock none { 0, 0, nullptr, nullptr, nullptr };
    fx->process (none);
    std::vector<float> out (size_t (fx->loadedDataSize (0)) / 4);
    fx->readLoadedData (0, out.data(), int32_t (out.size() * 4));
    return out;
}

// Compares exactly, without a tolerance. An answer shorter than 512 must be followed by zeros:
// with 200 values, positions 200 to 511 must read 0. From a longer answer only the first 512
// count.
void expectCombinedResponse (const Json::Value& position19, const std::vector<float>& answer)
{
    EXPECT_EQ (position19["id"].asInt(), 100);
    ASSERT_EQ (position19["value"].size(), 512u);
    for (Json::ArrayIndex i = 0; i < 512; ++i)
        ASSERT_EQ (position19["value"][i].asFloat(), i < answer.size() ? answer[i] : 0.0f) << i;
}
} // namespace

TEST (CabToneMatchCombination, AFinishedMatchTurnsTheCabinetIntoTheCombinedBlock)
{
    Json::Value items = list ({ toneMatch (0.4), cab (0.003) });
    combineCabAndToneMatch (items);
    const Json::Value& combined = items[1];
    EXPECT_EQ (combined["id"].asString(), "zunt.CabAMCombine");
    const Json::Value& params = combined["params"];
    ASSERT_EQ (params.size(), 20u);
    EXPECT_EQ (params[0]["value"].asDouble(), 0.003);
    // Positions 2 to 5 must exist as null entries, so that every later entry stands at the
    // position equal to its id, up to 18.
    for (Json::ArrayIndex k = 2; k <= 5; ++k)
        EXPECT_TRUE (params[k].isNull()) << "never written: " << k;
    // The match's ids 4 to 8 move up by two: position 6 holds 0.4 from id 4, position 10 holds 0.8
    // from id 8.
    for (Json::ArrayIndex k = 6; k <= 10; ++k)
    {
        EXPECT_EQ (params[k]["id"].asUInt(), k);
        EXPECT_DOUBLE_EQ (params[k]["value"].asDouble(), 0.4 + 0.1 * (k - 6)) << k;
    }
    // Without a loader its share of the layout is still written, as zeros and not as nulls.
    for (Json::ArrayIndex k = 11; k <= 18; ++k)
    {
        EXPECT_EQ (params[k]["id"].asUInt(), k);
        EXPECT_EQ (params[k]["value"].asDouble(), 0.0);
    }
    const std::vector<float> answer = combinerAnswer (items[0]["params"][0]["value"], nullptr, 0.003f);
    ASSERT_GE (answer.size(), 512u);
    // Without this, two silent responses would compare equal below and the test would prove
    // nothing.
    EXPECT_GT (std::fabs (answer[0]) + std::fabs (answer[100]), 0.0f) << "a real response, not silence";
    expectCombinedResponse (params[19], answer);
    EXPECT_EQ (items[0]["id"].asString(), "zunt.toneMatching") << "the match block itself stays";
}

TEST (CabToneMatchCombination, AnImpulseResponseAloneBecomesTheCombinedBlock)
{
    const Json::Value response = numbers (1000, 0.5);
    Json::Value items = list ({ toneMatch (0.4), loader (response) });
    combineCabAndToneMatch (items);
    const Json::Value& params = items[1]["params"];
    EXPECT_EQ (items[1]["id"].asString(), "zunt.CabAMCombine");
    EXPECT_EQ (params[11]["value"].asInt(), 1);
    // The loader's ids 0 to 6 move up by twelve: position 12 holds 0.1, position 18 holds 0.7.
    // Position 11 is 1 here and 0 when there is only a cabinet.
    for (Json::ArrayIndex k = 12; k <= 18; ++k)
        EXPECT_DOUBLE_EQ (params[k]["value"].asDouble(), 0.1 * (k - 11)) << k;
    expectCombinedResponse (params[19], combinerAnswer (items[0]["params"][0]["value"], &response, 0));
}

TEST (CabToneMatchCombination, AShortResultIsPaddedWithZeros)
{
    const Json::Value response = numbers (100, 0.5);
    Json::Value items = list ({ toneMatch (0.4, 100), loader (response) });
    combineCabAndToneMatch (items);
    const std::vector<float> answer = combinerAnswer (items[0]["params"][0]["value"], &response, 0);
    // Both bounds matter: the padding is only exercised when the answer ends before 512, and an
    // empty answer would reduce the comparison to zeros against zeros.
    ASSERT_LT (answer.size(), 512u);
    ASSERT_GT (answer.size(), 0u);
    expectCombinedResponse (items[1]["params"][19], answer);
}

TEST (CabToneMatchCombination, WithBothTheCabinetCombinesAndTheLoaderKeepsItsId)
{
    // The match stands last here and first in the other tests, so its place in the list must not
    // matter.
    Json::Value items = list ({ cab (0.003), loader (numbers (300, 0.5)), toneMatch (0.4) });
    combineCabAndToneMatch (items);
    EXPECT_EQ (items[0]["id"].asString(), "zunt.CabAMCombine");
    EXPECT_EQ (items[1]["id"].asString(), "zunt.IRLoader");
    // The loader keeps its id, yet its own params are rewritten to the combined layout: the flag
    // at position 11 and its first value, 0.1, at position 12.
    EXPECT_EQ (items[1]["params"][11]["value"].asInt(), 1);
    EXPECT_DOUBLE_EQ (items[1]["params"][12]["value"].asDouble(), 0.1);
}

TEST (CabToneMatchCombination, AnythingShortOfAFinishedMatchChangesNothing)
{
    Json::Value withoutStage = toneMatch (0.4);
    // Position 6 is the stage entry, id 100.
    withoutStage["params"].removeIndex (6, nullptr);
    Json::Value cabWithoutModel = block ("zunt.cab", { param (1, 0.5) });
    // Ends up with two entries of id 100, 0.4 and then 0.3; the finished one coming first is not
    // enough.
    Json::Value twoStages = toneMatch (0.4);
    twoStages["params"].append (param (100, 0.3));
    struct Case
    {
        const char* what;
        Json::Value items;
    };
    // Each row breaks one condition. The lengths of 2049 are one past the limit; the first test
    // combines a curve of exactly 2048.
    const Case cases[] = {
        { "no blocks", Json::Value (Json::arrayValue) },
        { "stage 300", list ({ toneMatch (0.3), cab (0.003) }) },
        { "no stage", list ({ withoutStage, cab (0.003) }) },
        { "one stage of two is not 400", list ({ twoStages, cab (0.003) }) },
        { "no cabinet and no loader", list ({ toneMatch (0.4), block ("zunt.preamp", {}) }) },
        { "cabinet without its model", list ({ toneMatch (0.4), cabWithoutModel }) },
        { "negative model", list ({ toneMatch (0.4), cab (-0.5) }) },
        { "empty response", list ({ toneMatch (0.4), loader (Json::Value (Json::arrayValue)) }) },
        { "response longer than 2048", list ({ toneMatch (0.4), loader (numbers (2049, 0.5)) }) },
        { "curve longer than 2048", list ({ toneMatch (0.4, 2049), cab (0.003) }) },
        { "empty curve", list ({ toneMatch (0.4, 0), cab (0.003) }) },
    };
    for (const auto& c : cases)
    {
        // The combination works in place, so each case runs on a copy and the untouched original
        // is what the whole list is compared with.
        Json::Value items = c.items;
        combineCabAndToneMatch (items);
        EXPECT_EQ (items, c.items) << c.what;
    }
}

TEST (CabToneMatchCombination, RunsInThePackerOnlyWithoutAPanelStyle)
{
    const Json::Value items = list ({ toneMatch (0.4), cab (0.003) });
    struct Case
    {
        Json::Value panelStyle;
        int cabinetCode;
    };
    // A missing style and an empty object both let the combination run, giving code 23; a string
    // or a number keeps the plain cabinet, code 14.
    const Case cases[] = { { Json::Value(), 23 }, { Json::Value (Json::objectValue), 23 }, { Json::Value ("style"), 14 }, { Json::Value (3), 14 } };
    for (const auto& c : cases)
    {
        Json::Value data;
        data["sigPath"]["blocks"]["items"] = items;
        // For the null case the key is left out altogether instead of being written as null.
        if (! c.panelStyle.isNull())
            data["panelStyle"] = c.panelStyle;
        HwPresetBuffer record;
        ASSERT_TRUE (packPresetRecord (record, data.toStyledString(), "{}", ""));
        const RecordLayout layout = walkRecord (record);
        ASSERT_EQ (layout.blocks.size(), 1u) << "the match block has no code";
        EXPECT_EQ (layout.blocks[0].code, c.cabinetCode) << c.panelStyle.toStyledString();
        if (c.cabinetCode == 23)
        {
            EXPECT_TRUE (layout.blocks[0].hasArray);
            EXPECT_EQ (layout.blocks[0].arrayCount, 512u);
            // Item 0 after unpacking is the combined block, since the match in front of it was not
            // packed.
            EXPECT_EQ (unpackPresetData (record)["sigPath"]["blocks"]["items"][0]["params"][19]["id"].asInt(), 100);
        }
    }
}
