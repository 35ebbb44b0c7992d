#pragma once

#include "NativeCommandHandler.h"

#include <string>

/** The page's program updates: "Update.Check" compares the update server's manifest with this
    build's version, "Update.Download" starts the installer's download on a thread of its own and
    "Update.getProgress" tells how it goes and how it ended. One download runs per process, shared
    by every editor; it outlives the editor that started it.

    The manifest is a JSON object with "version", "url", "size" (bytes) and "sha256" (hex); an
    installer is only started when its content matches both. The addresses, time-outs and the
    launcher come from NetworkSettings.

    Threads: the pipe thread, no lock but the download's own (Check and Download block it for one
    manifest transfer, bounded by the time-outs). */
class UpdateCommands : public NativeCommandHandler
{
public:
    UpdateCommands();

    /** Pipe thread: the "Update.Check" reply for the manifest at manifestUrl. */
    static Json::Value checkForUpdate (const std::string& manifestUrl);
    /** The manifest's address for the standalone program or the plug-in. */
    static std::string manifestUrl (bool standalone);
};
