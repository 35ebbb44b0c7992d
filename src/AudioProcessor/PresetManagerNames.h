#pragma once

#include <string>

/** The one check that every preset-store operation applies to a name it is given by the page, a
    pack or the hardware unit before the name becomes part of a path: an amp id, a block type or a
    local preset's name must be a single path component (not empty, not "." or "..", no '/' or '\',
    no control character), so no operation can reach outside its own folder of the user folder.
    Ids this store makes itself must also have the UUID shape.

    Any thread: no state. */
namespace PresetNames
{
/** Whether the text may name one entry of a store folder. */
bool isSafeComponent (const std::string& text);

/** isSafeComponent, with a log line naming the refused text and what it was meant to be
    ("amp id", "block type", "preset name"), so a refused page command leaves a trace. */
bool accept (const std::string& text, const char* what);

/** Whether an id made here has the shape of a new id: 8-4-4-4-12 upper-case hex digits. */
bool isMadeId (const std::string& id);

/** The folder of a block type's local presets: the type id, except that the two variants of each
    EQ share one folder ("zunt.eq1" and "zunt.eq2" give "zunt.eq"). */
std::string localPresetFolderType (const std::string& typeId);
} // namespace PresetNames
