#pragma once

#include "NativeCommandHandler.h"

#include <string>

/** The page's commands for the unit's three assignment tables (MIDI controllers, MIDI programs,
    switches and knobs) and for the parameters, switches and order of the unit's own blocks. The
    tables are answered from the cache; an update goes to the unit first and enters the cache only
    when the unit acknowledged it. Without a connected unit: empty lists, false, nothing sent.

    Threads: the page's request thread, without the model lock (the unit is waited for). */
class RemoteAssignmentCommands final : public NativeCommandHandler
{
public:
    RemoteAssignmentCommands();

    /** Any thread: a page block id with the unit's "w4." prefixes read as "zunt.". */
    static std::string amp (std::string blockId);
};
