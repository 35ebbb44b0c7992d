#pragma once

#include "NativeCommandHandler.h"

#include <string>

/** The page's commands of one level stage of the engine, "InputStage" or "OutputStage":
    "GetLevel" and "SetLevel" (dB, the whole argument a number) on the stage's core, and
    "GetMaxVolumeValue", the stage's last block peak in dB minus the stage's meter offset. The
    output stage's offset is 12 dB: it sits before the chain's fixed -12 dB gain, so its meter
    shows what leaves the processor.

    The setters write the engine's core only, never the bottom bar's level models.

    Threads: the web view's pipe thread, under no lock: the core's level and peak are lock-free.
    Entered as whole names in the dispatcher's built-in chain. */
class LevelStageCommands : public NativeCommandHandler
{
public:
    enum class Stage
    {
        input,
        output
    };

    explicit LevelStageCommands (Stage stage);

    /** "InputStage" or "OutputStage". */
    static std::string namespaceOf (Stage stage);
};
