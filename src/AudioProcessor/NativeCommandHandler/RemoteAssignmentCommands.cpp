/*
 * Serves the page's "Remote." commands for a connected unit: controller, program and switch
 * assignments, block parameters and block exchange. Assignment lists are answered from the unit's
 * context, while changes go to the device in an upload session and enter the context only if that
 * succeeds. Parameters are read from and written to the device directly. Without an editor or a
 * unit, the reads answer an empty list and the writes answer false.
 */
#include "RemoteAssignmentCommands.h"

#include "EditorUnitSide.h"
#include "Log.h"
#include "QMAudioEditor.h"
#include "RemoteArguments.h"
#include "StyledJson.h"

#include "PresetNameTables.h"
#include "QMUsbMidiW4.h"
#include "UnitSettingSessions.h"

using namespace qm::device;
using RemoteArguments::intOf;
using RemoteArguments::textOf;

namespace
{
/** Entries the page writes carry this kind. */
constexpr uint8_t kPageKind = 2;
const std::string kEqBlock = "zunt.eq";

// Null when the editor, its unit side or the connection is absent. The returned reference keeps
// the context alive for the whole command, even if the unit is disconnected meanwhile.
std::shared_ptr<DeviceContext> connectedOf (const NativeContext& context)
{
    const auto side = context.editor != nullptr ? context.editor->getUnitSide() : nullptr;
    return side != nullptr ? side->connectedContext() : nullptr;
}

// Runs one session on the unit's device; a missing unit or device counts as a failed run, so
// callers need only one check. The local shared pointer keeps the device alive until the session
// ends.
template <typename Session>
bool runOn (const std::shared_ptr<DeviceContext>& unit, Session& session)
{
    const std::shared_ptr<QMUsbMidiW4> device = unit != nullptr ? unit->getDevice() : nullptr;
    return device != nullptr && session.run (device.get());
}

void logged (const char* what, const Json::Value& value)
{
    log (__FILE__, __LINE__, "* * * * * %s %s", what, StyledJson::write (value).c_str());
}

// Lists the entries held in the unit's context without running a session, so the page sees what
// updateCC() last stored there.
void getCC (NativeContext& context)
{
    Json::Value list (Json::arrayValue);
    if (const auto unit = connectedOf (context))
        for (const CustomCCEntry& entry : unit->getCustomCC())
        {
            Json::Value item (Json::objectValue);
            item["control_number"] = int (entry.controlNumber);
            item["knob"] = entry.knob;
            list.append (item);
        }
    logged ("get device CC", list);
    context.result = list;
}

void updateCC (NativeContext& context)
{
    logged ("will update custom CC", context.argument);
    // Set before anything can fail, so each early return below answers false.
    context.result = false;
    const auto unit = connectedOf (context);
    if (unit == nullptr)
        return;
    CustomCCEntry entry;
    entry.kind = kPageKind;
    entry.controlNumber = uint8_t (intOf (context.argument, "control_number"));
    entry.knob = intOf (context.argument, "knob");
    UploadCustomCCSession upload (std::vector<CustomCCEntry> { entry });
    if (! runOn (unit, upload))
        return;
    // Stored only after the upload succeeded; a failed one leaves the list that getCC() shows as
    // it was.
    unit->setCustomCC (entry);
    context.result = true;
}

void getPC (NativeContext& context)
{
    Json::Value list (Json::arrayValue);
    if (const auto unit = connectedOf (context))
        for (const CustomPCEntry& entry : unit->getCustomPC())
        {
            Json::Value item (Json::objectValue);
            item["preset_number"] = int (entry.presetNumber);
            item["model"] = entry.model;
            item["type"] = entry.type;
            list.append (item);
        }
    logged ("get device PC", list);
    context.result = list;
}

// Same order as updateCC(): answer false first, upload, and only then update the context and
// answer true.
void updatePC (NativeContext& context)
{
    logged ("will update custom PC", context.argument);
    context.result = false;
    const auto unit = connectedOf (context);
    if (unit == nullptr)
        return;
    CustomPCEntry entry;
    entry.kind = kPageKind;
    entry.presetNumber = uint8_t (intOf (context.argument, "preset_number"));
    entry.type = intOf (context.argument, "type");
    entry.model = intOf (context.argument, "model");
    UploadCustomPCSession upload (std::vector<CustomPCEntry> { entry });
    if (! runOn (unit, upload))
        return;
    unit->setCustomPC (entry);
    context.result = true;
}

void getSwitches (NativeContext& context)
{
    Json::Value list (Json::arrayValue);
    if (const auto unit = connectedOf (context))
        for (const CustomSwitchKnobEntry& entry : unit->getCustomSwitchKnob())
        {
            // A code without a known type id gives an empty id; the entry is still listed, so the
            // page receives every assignment.
            const std::string id = blockTypeIdByCode (entry.dspBlockCode).value_or ("");
            Json::Value item (Json::objectValue);
            item["custom_id"] = entry.customId;
            item["action_type"] = entry.actionType;
            // The unit's two EQs are one block to the page, told apart by the index.
            const bool eq = id == kEqBlock + "1" || id == kEqBlock + "2";
            // For an EQ the number at the end of the id replaces the entry's own parameter index:
            // "zunt.eq2" goes out as "zunt.eq" with index 2. setSwitch() does the reverse, so the
            // two must change together.
            item["dsp_block_id"] = eq ? kEqBlock : id;
            item["dsp_param_index"] = eq ? int (id.back() - '0') : entry.dspParamIndex;
            list.append (item);
        }
    logged ("get device custom switch/knob", list);
    context.result = list;
}

// Stores one switch or knob assignment, translating the page's form of it back into the unit's
// block code.
void setSwitch (NativeContext& context)
{
    context.result = false;
    const auto unit = connectedOf (context);
    if (unit == nullptr)
        return;
    logged ("set custom switch/knob", context.argument);
    CustomSwitchKnobEntry entry;
    entry.customId = intOf (context.argument, "custom_id");
    // Derived from the id alone: any nonzero custom_id gives 2, zero gives 0. An "action_type"
    // sent by the page is not read.
    entry.actionType = entry.customId != 0 ? 2 : 0;
    std::string id = textOf (context.argument, "dsp_block_id");
    entry.dspParamIndex = intOf (context.argument, "dsp_param_index");
    if (id == kEqBlock)
    {
        // The page's index selects the EQ and is then cleared: "zunt.eq" with index 1 becomes
        // "zunt.eq1" with parameter index 0.
        id += std::to_string (entry.dspParamIndex);
        entry.dspParamIndex = 0;
    }
    entry.dspBlockCode = blockCodeByTypeId (id).value_or (0);
    UploadCustomSwitchKnobSession upload (std::vector<CustomSwitchKnobEntry> { entry });
    if (! runOn (unit, upload))
        return;
    unit->setCustomSwitchKnob (entry);
    context.result = true;
}

// Answers three numbers in fixed order: parameters 0 and 1, then the block's on/off state as 1 or
// 0. Each takes its own session on the device. An unknown block, like a missing unit, gives an
// empty array.
void getParameters (NativeContext& context)
{
    logged ("GetParameters", context.argument);
    Json::Value values (Json::arrayValue);
    const auto unit = connectedOf (context);
    const auto code = blockCodeByTypeId (RemoteAssignmentCommands::amp (textOf (context.argument, "blockId")));
    if (unit != nullptr && code.has_value())
    {
        for (int32_t id = 0; id < 2; ++id)
        {
            GetDspParameterSession read (*code, id);
            // A failed read puts 0 in its place instead of being left out, so the later values
            // keep their positions.
            values.append (runOn (unit, read) ? read.getResult() : 0.0f);
        }
        GetDspSingleBlockOnOffSession state (*code);
        values.append (runOn (unit, state) ? int (state.getResult() != 0) : 0);
    }
    logged ("\t\treturn", values);
    context.result = values;
}

// Writes one value of a block straight to the device; the answer is whether the upload went
// through.
void setParameter (NativeContext& context)
{
    logged ("SetParameter", context.argument);
    context.result = false;
    const auto unit = connectedOf (context);
    const auto code = blockCodeByTypeId (RemoteAssignmentCommands::amp (textOf (context.argument, "blockId")));
    if (unit == nullptr || ! code.has_value())
        return;
    const int32_t pid = intOf (context.argument, "pid");
    // The object check comes first because indexing a text or a number would fail inside JsonCpp.
    // A missing or non-numeric value counts as 0.
    const Json::Value& given = context.argument.isObject() ? context.argument["value"] : Json::Value::nullSingleton();
    const float value = given.isNumeric() ? given.asFloat() : 0.0f;
    // Index 2 is the on/off state, matching the third value of getParameters(). Anything above
    // zero switches the block on, so 0.5 is sent as 1 and 0 as 0. Other indexes go out as
    // parameter ids.
    if (pid == 2)
    {
        UploadDspSingleBlockOnOffSession upload (*code, uint8_t (value > 0.0f ? 1 : 0));
        context.result = runOn (unit, upload);
        return;
    }
    UploadDspParameterSession upload (*code, pid, value);
    context.result = runOn (unit, upload);
}

void exchangeBlock (NativeContext& context)
{
    logged ("ExchangeBlock", context.argument);
    context.result = false;
    const auto unit = connectedOf (context);
    if (unit == nullptr)
        return;
    // The job carries both block ids as received and a shared reference to the unit, which keeps
    // the context alive while the exchange runs.
    BlockExchangeJob job { textOf (context.argument, "old_block"), textOf (context.argument, "new_block"), unit };
    context.result = EditorUnitSide::runBlockExchange (job);
}
} // namespace

// Rewrites every "w4." in the id, wherever it stands, to "zunt.", the prefix used for the block
// type lookup: "w4.eq1" becomes "zunt.eq1". The search resumes five characters on, the length of
// the new prefix; an id without "w4." comes back unchanged.
std::string RemoteAssignmentCommands::amp (std::string blockId)
{
    for (std::size_t at = blockId.find ("w4."); at != std::string::npos; at = blockId.find ("w4.", at + 5))
        blockId.replace (at, 3, "zunt.");
    return blockId;
}

RemoteAssignmentCommands::RemoteAssignmentCommands()
{
    // These run on the calling thread without the model lock, so a session with the unit does not
    // hold up others who need the model. That holds only as long as none of the functions touches
    // context.processor.
    registerCommands ({ { "Remote.GetDeviceMIDICCSettings", getCC },
                        { "Remote.UpdateDeviceMIDICCSettings", updateCC },
                        { "Remote.GetDeviceMIDIPCSettings", getPC },
                        { "Remote.UpdateDeviceMIDIPCSettings", updatePC },
                        { "Remote.GetDeviceCustomSwitches", getSwitches },
                        { "Remote.SetDeviceCustomSwitch", setSwitch },
                        { "Remote.GetParameters", getParameters },
                        { "Remote.SetParameter", setParameter },
                        { "Remote.ExchangeBlock", exchangeBlock } },
                      Runs::freely);
}
