#pragma once

#include "NativeCommandHandler.h"

#include <json/json.h>

#include <mutex>
#include <string>

class AmpModel;

/** The page's amp library: the amp lists by category, loading an amp into the editor, saving,
    copying, moving, renaming and deleting amps, amp packs, the factory reset, amps received from
    the sharing service and their preview, all through the processor's preset store.

    Every amp id, name and category from the page passes the store's path-component check
    (PresetNames) before it is used; a refused one changes nothing and the command answers its
    failure reply (false, empty text, null).

    A preview keeps the current amp's JSON, plays the shared amp, and the stop reads the kept JSON
    back. The kept JSON belongs to this table, so to one editor and one processor: two plug-in
    instances in one process never restore each other's amp. (The build has no hardware unit, so
    no command has a unit branch.)

    Threads: the pipe thread, under the model lock; "LoadPreset" takes the device lock before it.
    The preview timer's stop arrives on the message thread, under the same locks. */
class AmpLibraryCommands : public NativeCommandHandler
{
public:
    AmpLibraryCommands();

private:
    void previewPreset (NativeContext& context);
    void stopPreviewPreset (NativeContext& context);

    /** The current amp's JSON from before the preview; null while none runs. */
    Json::Value previewSnapshot;
};
