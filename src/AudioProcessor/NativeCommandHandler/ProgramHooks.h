#pragma once

#include "NativeCommandHandler.h"

#include <functional>
#include <memory>

class IUsageReportPoster;

/** What the program that hosts the editors adds to each of them. The standalone program names
    the command family that serves its audio devices and whether it runs in configuration mode;
    a plug-in sets neither, so its editors have no device commands and report "plugin". Both set
    where the editors' usage reports go (ProcessServices); tests that set nothing send none.

    Threads: set and cleared on the message thread, before the first editor is made and after the
    last is gone; read from any thread. */
namespace ProgramHooks
{
using FamilyMaker = std::function<std::unique_ptr<NativeCommandHandler>()>;

void setDeviceCommands (FamilyMaker maker);
/** A new device family for one editor's table, or null when the program has none. */
std::unique_ptr<NativeCommandHandler> makeDeviceCommands();

void setConfigurationMode (bool on);
bool isConfigurationMode();

void setUsagePoster (std::shared_ptr<IUsageReportPoster> poster);
/** The poster a new editor sends its usage reports through; null: they are dropped. */
std::shared_ptr<IUsageReportPoster> usagePoster();
} // namespace ProgramHooks
