#include "LevelStageCommands.h"

#include "Decibels.h"
#include "ILevelControl.h"
#include "QMAudioProcessor.h"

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
              if (auto* core = levelCore (context, stage))
                  context.result = double (qm::zunt::gainToDb (core->getPeak()) - meterOffsetDb (stage));
          } },
        },
        // Lock-free cores only: the meters poll these while the model may be busy elsewhere.
        Runs::freely);
}
