/*
 * Checks how the stage models, NoiseGateModel and RoomControlModel, work on a block that belongs
 * to the engine. A stage is reset, bound with setCore() and then read from JSON or set by
 * parameter, and the values arrive in the bound block. Real engine blocks serve for the events and
 * values, fake ones for recording calls and noticing their own destruction. Throughout, the block
 * must outlive the model's use of it, and the model must not delete it.
 */
#include "EngineModelSupport.h"
#include "ModelTestSupport.h"

#include "NoiseGateModel.h"
#include "RoomControlModel.h"

#include "BlockImpl.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>

using namespace modeltest;

namespace
{
// Creates a block by its type id and hands it to the caller as owner, in the role the engine has
// for these stages.
std::unique_ptr<qm::zunt::BlockImpl> engineBlock (const char* typeId)
{
    const qm::audioprocessor::ProcessSpec spec { 44100, 0, 2 };
    return std::unique_ptr<qm::zunt::BlockImpl> (qm::zunt::BlockImpl::create (typeId, &spec));
}

template <class Stage>
struct StageOn
{
    // The binding follows the reset, since reset() drops the core. The core is declared before the
    // model and so outlives it on destruction.
    explicit StageOn (const char* typeId) : core (engineBlock (typeId))
    {
        model.reset();
        model.setCore (core.get());
    }
    std::unique_ptr<qm::zunt::BlockImpl> core; // the engine's, as the manager holds it
    Stage model;
};
} // namespace

TEST (StageModels, NamesAndOwnership)
{
    NoiseGateModel gate;
    RoomControlModel room;
    EXPECT_EQ (gate.toString(), "NoiseGateModel");
    EXPECT_EQ (room.toString(), "RoomControlModel");
    EXPECT_FALSE (gate.ownsCore());
    EXPECT_FALSE (room.ownsCore());
}

// Values equal to the engine's raise nothing; "isActive" is always read (a missing one switches the
// stage off); "id" and "name" when present; "selected" only as a text.
TEST (StageModels, ReadingPassesOnOnlyWhatDiffers)
{
    StageOn<NoiseGateModel> stage ("zunt.noisegate");
    // 0.5, 0.25 and the later 0.75 are exact in binary, so the values from the JSON compare equal
    // without a tolerance.
    stage.model.setParam (0, 0.5f, nullptr);
    stage.model.setParam (1, 0.25f, nullptr);
    stage.model.set ("isActive", makeVariant (true), nullptr);

    struct Case
    {
        const char* label;
        const char* json;
        std::vector<std::string> events;
    };
    // The rows share one stage and depend on their order. The first has no "isActive" and turns
    // the stage off, so the second reports 0 to 1 and the third 1 to 1. That last pair also shows
    // that "isActive" raises its event even when the value stays the same.
    const Case cases[] {
        { "all equal, nothing else", R"({"params": [{"id": 0, "value": 0.5}, {"id": 1, "value": 0.25}]})",
          { "change:isActive newValue=0 oldValue=1" } },
        { "one differs", R"({"isActive": true, "params": [{"id": 0, "value": 0.5}, {"id": 1, "value": 0.75}]})",
          { "change:#1 newValue=0.750000 oldValue=0.250000", "change:isActive newValue=1 oldValue=0" } },
        { "texts", R"({"isActive": true, "selected": "true", "id": "zunt.noisegate", "name": "Gate"})",
          { "change:isActive newValue=1 oldValue=1", "change:selected newValue=true oldValue=false",
            "change:id newValue=zunt.noisegate oldValue=", "change:name newValue=Gate oldValue=Untitled" } },
        { "selected as a bool", R"({"isActive": true, "selected": false})", { "change:isActive newValue=1 oldValue=1" } },
    };
    for (const Case& row : cases)
    {
        SCOPED_TRACE (row.label);
        std::vector<std::string> events;
        stage.model.onAnyChange (&events, [&] (std::string event, void*, const QMModel::AttributeMap& args, void*)
        {
            events.push_back (event + " newValue=" + text (QMModel::getEventArg (args, "newValue")) + " oldValue="
                              + text (QMModel::getEventArg (args, "oldValue")));
        });
        stage.model.deserializeJson (parse (row.json));
        // The listener captures this round's list by reference, so it has to be taken off before
        // the list goes out of scope.
        stage.model.offAnyChange (&events);
        EXPECT_EQ (events, row.events);
    }
    EXPECT_EQ (stage.core->getParameter (1), 0.75f);
    EXPECT_TRUE (stage.core->isActive());
    EXPECT_EQ (stage.model.getString ("name"), "Gate");
}

TEST (StageModels, ANaNOnEitherSideIsSet)
{
    auto* fake = new FakeBlock (2);
    RoomControlModel room;
    room.reset();
    room.setCore (fake);
    // A NaN is unequal to every number, itself included, so a comparison must count it as
    // different. Parameter 0 is therefore written, while parameter 1 already equals 0 and is
    // skipped.
    fake->values[0] = std::numeric_limits<float>::quiet_NaN();
    room.deserializeJson (parse (R"({"isActive": false, "params": [{"id": 0, "value": 0}, {"id": 1, "value": 0}]})"));
    EXPECT_EQ (fake->calls, (std::vector<std::string> { "set 0" }));
    // The room lives until the end of the test, so it must give up the pointer before the block is
    // deleted.
    room.setCore (nullptr);
    delete fake;
}

TEST (StageModels, TheEnginesBlockOutlivesItsModel)
{
    bool destroyed = false;
    FakeBlock engineGate (3, "zunt.noisegate", &destroyed);
    {
        NoiseGateModel gate;
        gate.reset();
        gate.setCore (&engineGate);
        bool replacedDestroyed = false;
        FakeBlock other (3, "other", &replacedDestroyed);
        gate.setCore (&other);
        EXPECT_FALSE (replacedDestroyed) << "rebinding never deletes";
        // "other" is destroyed before the gate, so the gate is bound back to the longer-lived
        // block first.
        gate.setCore (&engineGate);
        gate.reset();
        EXPECT_EQ (gate.getCore(), nullptr) << "reset drops the binding";
        // Bound once more so that the gate's destructor runs with a core in place.
        gate.setCore (&engineGate);
    }
    EXPECT_FALSE (destroyed);
}

namespace
{
/** A stage that got hold of its core as an owner, which the model classes never do themselves. */
class OwningRoom : public RoomControlModel
{
public:
    // Passes true as the ownership flag, the state that the next test needs.
    void takeOwnership (qm::zunt::IBlock* core) { bindCore (core, true); }
};
} // namespace

TEST (StageModels, AStageFoundOwningItsCoreLogsAndLeavesItAlive)
{
    bool destroyed = false;
    FakeBlock engineRoom (5, "zunt.roomControlDesktop", &destroyed);
    LogCapture::instance().clear();
    {
        OwningRoom room;
        room.reset();
        // The scope ends right after this, so the destructor meets a core marked as owned. It must
        // log once and still not delete the block, which lives on the stack.
        room.takeOwnership (&engineRoom);
    }
    EXPECT_FALSE (destroyed);
    EXPECT_EQ (LogCapture::instance().count ("RoomControlModel: _ownCore is true, this is not possible"), 1);
}

TEST (StageModels, APlainBlockModelBindsAnEngineBlockWithoutOwningIt)
{
    bool destroyed = false;
    FakeBlock hum (2, "zunt.humReduction", &destroyed);
    {
        BlockModel humReduction;
        humReduction.reset();
        humReduction.bindEngineCore (&hum);
        // The parameter goes straight through to the bound block, just as with the stages.
        humReduction.setParam (1, 0.5f, nullptr);
        EXPECT_EQ (hum.values[1], 0.5f);
    }
    EXPECT_FALSE (destroyed);
}
