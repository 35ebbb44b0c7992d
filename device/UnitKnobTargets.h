#pragma once

#include "CustomEntries.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace qm::device
{
/** What the unit's knob and switch messages act on, asked of the current amp's signal path by
    the block type ids the unit knows. The editor's side implements it over its models. */
class UnitAmpView
{
public:
    virtual ~UnitAmpView() = default;
    /** Type id of the signal path's first preamp or power-amp block; empty without one. */
    virtual std::string firstPreampTypeId() const = 0;
    virtual std::string firstPowerAmpTypeId() const = 0;
    virtual bool hasBlock (const std::string& typeId) const = 0;
    /** Parameter index of the first block of that type; 0 without such a block. */
    virtual float blockParameter (const std::string& typeId, int index) const = 0;
};

/** A block parameter a unit message moves: the block's type id, and whether the signal path has
    such a block (the chain's noise gate, reached by the assignable knob, is outside it). */
struct UnitKnobTarget
{
    std::string blockTypeId;
    int parameterIndex = -1;
    bool inSignalPath = false;
};

/** The unit's assignable knob: it moves what the first switch/knob entry names. */
constexpr int32_t kAssignableKnobCode = 6;

/** Any thread: the parameter a unit control code moves: on the first preamp, the first power
    amp, the tonestack (by its type) or, for the assignable knob, the first switch/knob entry's
    block and parameter. None for a code without a table, a missing block, a block type whose
    entry has no parameter, or the assignable knob with no entry. */
std::optional<UnitKnobTarget> findKnobTarget (int32_t controlCode, const UnitAmpView& amp,
                                              const std::vector<CustomSwitchKnobEntry>& switchKnob);

/** Any thread: a knob value 0-1 turned into the choice a switch-like parameter takes: the glassy
    preamp's parameter 5 is on below 1/8 and off above, the crunch preamp's 7 and the metal
    preamp's 5 take 0, 0.5 or 1 by thirds (at 3/8 and 5/8). Other parameters keep the value. */
float shapeKnobValue (const std::string& blockTypeId, int parameterIndex, float value);

/** Any thread: the stop nearest the value among n evenly spread stops (a tie takes the lower);
    the value itself without stops. */
float snapToDetent (float value, const std::vector<float>& stops);

/** A class-18 frame the unit sends on its own: which of its switches changed, and to what. */
struct UnitNotification
{
    int32_t kind = 0;
    uint8_t value = 0;
};
constexpr int32_t kCabinetSwitchKind = 10;
constexpr int32_t kPreampSwitchKind = 12;
constexpr int32_t kPowerAmpSwitchKind = 14;

/** Any thread: kind (i32 from payload bytes 0-3) and value (byte 4) of a valid class-18 frame;
    none for another class, an invalid frame or a payload shorter than 5 bytes. */
std::optional<UnitNotification> readUnitNotification (const uint8_t* frame, int length);

/** Any thread: the parameter and value a preamp or power-amp switch notification sets; the power
    amps whose switch works the other way round get the value inverted. None for other kinds,
    without the block, or for a block type without that switch. */
struct UnitSwitchTarget
{
    std::string blockTypeId;
    int parameterIndex = -1;
    float value = 0.0f;
};
std::optional<UnitSwitchTarget> findSwitchTarget (const UnitNotification& notification, const UnitAmpView& amp);
} // namespace qm::device
