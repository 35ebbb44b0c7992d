/*
 * Checks how LevelControlModel turns a knob position into decibels on a bound engine stage, and
 * how it behaves with no stage bound. With a core set, writes go to the stage and reads come back
 * from it; without one, the model holds the position itself.
 */
#include "EngineModelSupport.h"
#include "ModelTestSupport.h"

#include "LevelControlModel.h"
#include "LevelControlImpl.h"

#include <gtest/gtest.h>

using namespace modeltest;

namespace
{
struct LevelModel : ::testing::Test
{
    LevelModel() { model.reset(); }
    LevelControlModel model;
    qm::zunt::LevelControlImpl stage;
};
} // namespace

// The knob's curve: each of its points, and a position half-way between two of them.
TEST_F (LevelModel, TheKnobReachesTheStageThroughTheCurve)
{
    model.setCore (&stage);
    struct Case
    {
        float position, db;
    };
    // The last two rows lie between points: 0.04 is half-way from 0.0 to 0.08, so its level is
    // half-way from -12 to -9.6, which is -10.8 dB.
    for (const Case& row : { Case { 1.0f, 12.0f }, Case { 0.91f, 9.6f }, Case { 0.82f, 7.2f }, Case { 0.72f, 4.8f }, Case { 0.61f, 2.4f },
                             Case { 0.49f, 0.0f }, Case { 0.36f, -2.4f }, Case { 0.24f, -4.8f }, Case { 0.16f, -7.2f },
                             Case { 0.08f, -9.6f }, Case { 0.0f, -12.0f }, Case { 0.04f, -10.8f }, Case { 0.55f, 1.2f } })
    {
        SCOPED_TRACE (row.position);
        model.set ("level", makeVariant (row.position), nullptr);
        EXPECT_NEAR (stage.getLevel(), row.db, 1e-5f);
        EXPECT_NEAR (model.getFloat ("level"), row.position, 1e-6f);
    }

    stage.setLevel (4.8f); // reads follow the engine
    EXPECT_NEAR (model.getFloat ("level"), 0.72f, 1e-6f);
    EXPECT_NEAR (model.serializeToJson()["level"].asDouble(), 0.72, 1e-6);
}

TEST_F (LevelModel, ListenersSeeTheStageAlreadyChanged)
{
    model.setCore (&stage);
    // 100 lies outside the knob's range of -12 to 12 dB, so a listener that never ran cannot pass
    // for one that did.
    float heard = 100.0f;
    model.onChange ("level", nullptr, [&] (std::string, void*, const QMModel::AttributeMap&, void*) { heard = stage.getLevel(); });
    model.set ("level", makeVariant (1.0f), nullptr);
    EXPECT_EQ (heard, 12.0f);
}

TEST_F (LevelModel, WithoutACoreItKeepsWhatItWasGiven)
{
    EXPECT_EQ (styled (model.serializeToJson()), "{}\n") << "never set: nothing to write";
    EXPECT_FALSE (model.has ("level")) << "reset applies no defaults";

    // Neither a null level nor an unrelated key may create the attribute.
    model.deserializeJson (parse (R"({"level": null})"));
    model.deserializeJson (parse (R"({"other": 1})"));
    EXPECT_FALSE (model.has ("level"));

    model.deserializeJson (parse (R"({"level": 0.3})"));
    // The JSON number has to arrive as a float variant.
    EXPECT_EQ (model.get ("level")->getType(), QMVariant::kFloat);
    EXPECT_EQ (model.getFloat ("level"), 0.3f);
    EXPECT_EQ (model.serializeToJson()["level"].asFloat(), 0.3f);

    // The model still holds 0.3, which the curve would turn into -3.6 dB, so a stage left at 0
    // shows that neither binding nor unbinding pushed it.
    model.setCore (&stage);
    model.setCore (nullptr);
    EXPECT_EQ (stage.getLevel(), 0.0f) << "binding writes nothing to the stage";
}

// Unlike a reset that restores defaults, this one leaves an already stored position alone.
TEST_F (LevelModel, ResetKeepsTheStoredLevel)
{
    model.set ("level", makeVariant (0.6f), nullptr);
    model.reset();
    EXPECT_EQ (model.getFloat ("level"), 0.6f);
    EXPECT_EQ (model.toString(), "LevelControlModel");
}
