// What a knob or switch on the unit moves in the current amp: targets by control code over amps
// made of chosen blocks, the switch-like value shapes, the detents, and the unit's switch frames.

#include "SysExFrame.h"
#include "UnitCommands.h"
#include "UnitKnobTargets.h"

#include <gtest/gtest.h>

#include <map>

using namespace qm::device;

namespace
{
/** An amp of the given block types; block parameters as set. */
class AmpOf final : public UnitAmpView
{
public:
    // Inside the parentheses the names mean the parameters, not the members they hide, so each
    // move takes from the argument.
    AmpOf (std::string preamp, std::string powerAmp, std::map<std::string, float> others = {})
        : preamp (std::move (preamp)), powerAmp (std::move (powerAmp)), others (std::move (others))
    {
    }
    std::string firstPreampTypeId() const override { return preamp; }
    std::string firstPowerAmpTypeId() const override { return powerAmp; }
    // The preamp and power amp count as present without an entry in others, which lists the
    // further blocks and their parameter.
    bool hasBlock (const std::string& typeId) const override
    {
        return typeId == preamp || typeId == powerAmp || others.count (typeId) > 0;
    }
    // Only parameter 0 of a block in others has a value. Other indexes, unknown blocks, and a
    // preamp or power amp not listed there read as 0.
    float blockParameter (const std::string& typeId, int index) const override
    {
        const auto found = others.find (typeId);
        return index == 0 && found != others.end() ? found->second : 0.0f;
    }

private:
    std::string preamp, powerAmp;
    std::map<std::string, float> others;
};

// Builds into a buffer of full capacity and then cuts it to the length the builder returns, so the
// readers get the exact frame size. Channel 64 and command 0 are the same for each frame made
// here.
std::vector<uint8_t> notificationFrame (uint8_t messageClass, std::vector<uint8_t> payload)
{
    std::vector<uint8_t> frame (kFrameCapacity);
    frame.resize (std::size_t (buildSysExFrame (64, messageClass, 0, payload.data(), int (payload.size()), frame.data(),
                                                int (frame.size()))));
    return frame;
}
} // namespace

TEST (UnitKnobTargets, FindsTheParameterEachControlCodeMoves)
{
    // The tonestack's parameter 0 selects its type, and the rows below call 0.009 type 9. On this
    // amp code 9 reaches tonestack parameter 3, while on glassy, with value 0, it is code 12 that
    // reaches it.
    const AmpOf crunch ("zunt.crunchpreamp", "zunt.glassypoweramp", { { "zunt.tonestack", 0.009f } });
    const AmpOf glassy ("zunt.glassypreamp", "zunt.crunchpoweramp", { { "zunt.tonestack", 0.0f } });
    const AmpOf bare ("", "", {});
    // The row for code 6 expects the noise gate's parameter 2, which comes from the first entry,
    // with 25 and 2 as its last two values. The second entry must not be picked instead.
    const std::vector<CustomSwitchKnobEntry> gateKnob { { 1, 1, 25, 2 }, { 2, 1, 14, 0 } };
    const std::vector<CustomSwitchKnobEntry> none;
    struct Case
    {
        const char* label;
        int code;
        const AmpOf* amp;
        const std::vector<CustomSwitchKnobEntry>* switchKnob;
        // Empty where the code moves nothing in this amp: no such block, no parameter for that
        // code, no assignment, or an unknown code.
        std::optional<UnitKnobTarget> target;
    };
    const Case cases[] = {
        { "code 3 on the crunch preamp", 3, &crunch, &none, UnitKnobTarget { "zunt.crunchpreamp", 8, true } },
        { "code 2 on the glassy preamp", 2, &glassy, &none, UnitKnobTarget { "zunt.glassypreamp", 5, true } },
        { "code 2 on the crunch preamp", 2, &crunch, &none, UnitKnobTarget { "zunt.crunchpreamp", 7, true } },
        { "a preamp code without a preamp", 3, &bare, &none, std::nullopt },
        { "code 4 on the glassy power amp", 4, &crunch, &none, UnitKnobTarget { "zunt.glassypoweramp", 1, true } },
        { "code 5 where the crunch power amp has nothing", 5, &glassy, &none, std::nullopt },
        { "code 9 on tonestack type 9", 9, &crunch, &none, UnitKnobTarget { "zunt.tonestack", 3, true } },
        { "code 12 on any other tonestack type", 12, &glassy, &none, UnitKnobTarget { "zunt.tonestack", 3, true } },
        { "a tonestack code without a tonestack", 8, &bare, &none, std::nullopt },
        { "the assignable knob on the chain's noise gate", 6, &crunch, &gateKnob,
          UnitKnobTarget { "zunt.noisegate", 2, false } },
        { "the assignable knob without an assignment", 6, &crunch, &none, std::nullopt },
        { "a code no table knows", 1, &crunch, &gateKnob, std::nullopt },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.label);
        const auto target = findKnobTarget (c.code, *c.amp, *c.switchKnob);
        // Both sides must agree before either is read. After this check an empty target means the
        // row expected none, so the loop can go on to the next row.
        ASSERT_EQ (target.has_value(), c.target.has_value());
        if (! target)
            continue;
        EXPECT_EQ (target->blockTypeId, c.target->blockTypeId);
        EXPECT_EQ (target->parameterIndex, c.target->parameterIndex);
        // False only for the noise gate reached through the assignable knob; the other targets
        // listed lie in the signal path.
        EXPECT_EQ (target->inSignalPath, c.target->inSignalPath);
    }
}

TEST (UnitKnobTargets, ShapesSwitchLikeParametersByTheControllerValue)
{
    struct Case
    {
        const char* block;
        int index;
        // A MIDI controller value from 0 to 127, divided by 127 before it is handed to the
        // function.
        int controllerValue;
        float shaped;
    };
    // The glassy preamp's parameter 5 has two positions and runs backwards: up to 15 gives 1, from
    // 16 on gives 0. The crunch preamp's parameter 7 has three, with 47 still 0, 48 to 79 giving
    // 0.5 and 80 giving 1. The last two rows are ordinary parameters, whose value passes through
    // unchanged.
    const Case cases[] = {
        { "zunt.glassypreamp", 5, 0, 1.0f },   { "zunt.glassypreamp", 5, 15, 1.0f },  { "zunt.glassypreamp", 5, 16, 0.0f },
        { "zunt.glassypreamp", 5, 127, 0.0f }, { "zunt.crunchpreamp", 7, 47, 0.0f },  { "zunt.crunchpreamp", 7, 48, 0.5f },
        { "zunt.crunchpreamp", 7, 79, 0.5f },  { "zunt.crunchpreamp", 7, 80, 1.0f },  { "zunt.metalpreamp", 5, 47, 0.0f },
        { "zunt.metalpreamp", 5, 64, 0.5f },   { "zunt.metalpreamp", 5, 127, 1.0f },
        { "zunt.crunchpreamp", 8, 64, 64.0f / 127.0f }, { "zunt.glassypreamp", 7, 10, 10.0f / 127.0f },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (std::string (c.block) + " " + std::to_string (c.index) + " at " + std::to_string (c.controllerValue));
        // Exact comparison holds for the unshaped rows because the expected value comes from the
        // same float division as the argument; any further arithmetic on it could break the
        // equality.
        EXPECT_EQ (shapeKnobValue (c.block, c.index, float (c.controllerValue) / 127.0f), c.shaped);
    }
}

TEST (UnitKnobTargets, SnapsToTheNearestDetent)
{
    const std::vector<float> three { 0.1f, 0.5f, 0.9f };
    struct Case
    {
        float value;
        std::vector<float> stops;
        float snapped;
    };
    // 0.25 lies 0.15 from the stop at 0.1 and 0.25 from the one at 0.5, so it goes down to 0.1.
    // Values outside the stops go to the end ones, 0.0 to 0.1 and 1.0 to 0.9. Without stops the
    // value is returned as it is, and a single stop takes any value.
    const Case cases[] = {
        { 0.7f, three, 0.5f }, // 0.2 past the middle stop is not more than 0.3 short of the last
        { 0.8f, three, 0.9f }, { 1.0f, three, 0.9f }, { 0.0f, three, 0.1f }, { 0.25f, three, 0.1f },
        { 0.3f, { 0.0f, 0.25f, 0.5f, 0.75f, 1.0f }, 0.25f }, { 0.4f, {}, 0.4f }, { 0.9f, { 0.6f }, 0.6f },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.value);
        EXPECT_EQ (snapToDetent (c.value, c.stops), c.snapped);
    }
}

TEST (UnitKnobTargets, ReadsTheUnitsSwitchFrames)
{
    // The first four payload bytes are the kind, lowest byte first, and the fifth is the value:
    // 14, 0, 0, 0 reads as 14, followed by 1.
    const auto kindFourteenOn = notificationFrame (MessageClass::kNotification, { 14, 0, 0, 0, 1 });
    const auto read = readUnitNotification (kindFourteenOn.data(), int (kindFourteenOn.size()));
    ASSERT_TRUE (read.has_value());
    EXPECT_EQ (read->kind, 14);
    EXPECT_EQ (read->value, 1);

    // Bytes after the fifth do not matter. Forty bytes of 0x01 are accepted, and the first four of
    // them make the kind 0x01010101.
    const auto longer = notificationFrame (MessageClass::kNotification, std::vector<uint8_t> (40, 0x01));
    ASSERT_TRUE (readUnitNotification (longer.data(), int (longer.size())).has_value());
    EXPECT_EQ (readUnitNotification (longer.data(), int (longer.size()))->kind, 0x01010101);

    // The payload is the one accepted above, so the message class alone causes the refusal.
    const auto otherClass = notificationFrame (MessageClass::kData, { 14, 0, 0, 0, 1 });
    EXPECT_FALSE (readUnitNotification (otherClass.data(), int (otherClass.size())).has_value());
    // Four bytes hold a kind but no value, one byte less than the shortest notification accepted.
    const auto tooShort = notificationFrame (MessageClass::kNotification, { 14, 0, 0, 0 });
    EXPECT_FALSE (readUnitNotification (tooShort.data(), int (tooShort.size())).has_value());
    // One flipped bit ahead of the class byte and the payload is enough to make the frame invalid,
    // though the notification inside is unchanged.
    auto spoiled = kindFourteenOn;
    spoiled[3] ^= 0x01;
    EXPECT_FALSE (readUnitNotification (spoiled.data(), int (spoiled.size())).has_value());
}

TEST (UnitKnobTargets, SwitchesThePreampAndPowerAmpParameter)
{
    struct Case
    {
        const char* label;
        AmpOf amp;
        UnitNotification notification;
        std::optional<UnitSwitchTarget> target;
    };
    // Kind 14 goes to the power amp and kind 12 to the preamp, and the block type decides the
    // parameter index and direction. The glassy and crunch power amps invert the value, so 1
    // becomes 0.0 and 0 becomes 1.0, while the plain blocks take it as sent.
    const Case cases[] = {
        { "the glassy power amp's switch reads the other way", AmpOf ("zunt.preamp", "zunt.glassypoweramp"), { 14, 1 },
          UnitSwitchTarget { "zunt.glassypoweramp", 7, 0.0f } },
        { "and the crunch power amp's", AmpOf ("zunt.preamp", "zunt.crunchpoweramp"), { 14, 0 },
          UnitSwitchTarget { "zunt.crunchpoweramp", 9, 1.0f } },
        { "the plain power amp's as sent", AmpOf ("zunt.preamp", "zunt.poweramp"), { 14, 1 },
          UnitSwitchTarget { "zunt.poweramp", 11, 1.0f } },
        { "the plain preamp's switch", AmpOf ("zunt.preamp", "zunt.poweramp"), { 12, 1 },
          UnitSwitchTarget { "zunt.preamp", 9, 1.0f } },
        { "a preamp without that switch", AmpOf ("zunt.crunchpreamp", "zunt.poweramp"), { 12, 1 }, std::nullopt },
        { "no power amp", AmpOf ("zunt.preamp", ""), { 14, 1 }, std::nullopt },
        { "the cabinet switch is not a block parameter", AmpOf ("zunt.preamp", "zunt.poweramp"), { 10, 1 }, std::nullopt },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.label);
        const auto target = findSwitchTarget (c.notification, c.amp);
        // Checked before the fields are read, since c.target is dereferenced below only when both
        // sides hold a value.
        ASSERT_EQ (target.has_value(), c.target.has_value());
        if (! target)
            continue;
        EXPECT_EQ (target->blockTypeId, c.target->blockTypeId);
        EXPECT_EQ (target->parameterIndex, c.target->parameterIndex);
        EXPECT_EQ (target->value, c.target->value);
    }
}
