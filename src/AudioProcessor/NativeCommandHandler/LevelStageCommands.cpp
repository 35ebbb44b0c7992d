#include "LevelStageCommands.h"

#include "Decibels.h"
#include "EditorUnitSide.h"
#include "ILevelControl.h"
#include "QMAudioEditor.h"
#include "QMAudioProcessor.h"

#include "QMUsbMidiW4.h"
#include "UnitSettingSessions.h"

namespace
{
qm::zunt::ILevelControl* levelCore (const NativeContext& context, LevelStageCommands::Stage stage)
{
    auto& manager = context.processor->getManager();
    return stage == LevelStageCommands::Stage::input ? manager.getInputLevel() : manager.getOutputLevel();
}

float meterOffsetDb (LevelStageCommands::Stage stage)
{
    return stage == LevelStageCommands::Stage::output ? 12.0f : 0.0f;
}

/** The unit the editor mirrors, when one is connected. */
std::shared_ptr<qm::device::DeviceContext> connectedUnit (const NativeContext& context)
{
    const auto side = context.editor != nullptr ? context.editor->getUnitSide() : nullptr;
    return side != nullptr ? side->connectedContext() : nullptr;
}

/** A peak of the unit as the page's meters show it. */
double unitMeterDb (float gain) { return double (qm::zunt::gainToDb (gain) - 12.0f); }

/** With a unit the meters show the unit's levels: the input's poll reads all of them from the unit
    and keeps them in its context, the output's answers from there; a failed read answers nothing. */
void unitMaxVolume (NativeContext& context, qm::device::DeviceContext& unit, LevelStageCommands::Stage stage)
{
    if (stage == LevelStageCommands::Stage::output)
    {
        context.result = unitMeterDb (unit.getRealtimeValues().outputPeak);
        return;
    }
    const auto device = unit.getDevice();
    if (device == nullptr)
        return;
    qm::device::GetRealtimeInfoSession read;
    read.setTimeout (device->getDelays().realtimeInfoTimeoutMs);
    if (! read.run (device.get()))
        return;
    const qm::device::RealtimeInfo& info = read.getResult();
    unit.setRealtimeValues ({ info.inputLevel, info.outputLevel, info.transformerNeedle });
    context.result = unitMeterDb (info.inputLevel);
}
} // namespace

std::string LevelStageCommands::namespaceOf (Stage stage)
{
    return stage == Stage::input ? "InputStage" : "OutputStage";
}

LevelStageCommands::LevelStageCommands (Stage stage)
{
    const std::string space = namespaceOf (stage) + ".";
    registerCommands (
        {
        { space + "GetLevel",
          [stage] (NativeContext& context) {
              if (auto* core = levelCore (context, stage))
                  context.result = double (core->getLevel());
          } },
        { space + "SetLevel",
          [stage] (NativeContext& context) {
              // Anything but a number (the argument text "-6" is one) leaves the stage alone.
              if (auto* core = levelCore (context, stage); core != nullptr && context.argument.isNumeric())
                  core->setLevel (float (context.argument.asDouble()));
          } },
        { space + "GetMaxVolumeValue",
          [stage] (NativeContext& context) {
              if (const auto unit = connectedUnit (context))
                  unitMaxVolume (context, *unit, stage);
              else if (auto* core = levelCore (context, stage))
                  context.result = double (qm::zunt::gainToDb (core->getPeak()) - meterOffsetDb (stage));
          } },
        },
        // Lock-free cores only: the meters poll these while the model may be busy elsewhere.
        Runs::freely);
}
