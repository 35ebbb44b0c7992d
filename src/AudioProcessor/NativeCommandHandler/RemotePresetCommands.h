#pragma once

#include "NativeCommandHandler.h"

#include <array>
#include <cstdint>
#include <string>

/** The page's commands for the unit's 25 cached presets: load one into the editor, read its
    panel, icon and name, the categories, save the current amp over one, rename one and reorder a
    category. Every command checks "model" and "type" for 0 to 4 before anything is read or sent;
    without a connected unit each answers its "nothing" value and sends nothing.

    Threads: the page's request thread, without the model lock while the unit is waited for; the
    editor's load takes the device lock and the model lock only around the amp load. Saving
    uploads from a detached thread that holds the editor's unit side by shared reference. */
class RemotePresetCommands final : public NativeCommandHandler
{
public:
    RemotePresetCommands();

    /** Any thread: the key the preset store files a unit's backups under: its id in 16
        upper-case hexadecimal digits. */
    static std::string formatUnitId (const std::array<uint8_t, 8>& unitId);

    /** Any thread: whether model and type name one of the 25 slots. */
    static bool isSlot (int model, int type) { return model >= 0 && model < 5 && type >= 0 && type < 5; }
};
