/*
 * Checks strings before they become file names and maps a block type to its preset folder, leaving
 * the path and UUID rules themselves to ZuntAmpHelper.
 */
#include "PresetManagerNames.h"

#include "ZuntAmpHelper.h"

#include "Log.h"

namespace PresetNames
{
bool isSafeComponent (const std::string& text)
{
    return ZuntAmpHelper::isPathComponent (text);
}

bool accept (const std::string& text, const char* what)
{
    if (isSafeComponent (text))
        return true;
    log (__FILE__, __LINE__, "[ERROR] %s refused: \"%s\" is not one path component", what, text.c_str());
    return false;
}

bool isMadeId (const std::string& id)
{
    return ZuntAmpHelper::isUuid (id);
}

std::string localPresetFolderType (const std::string& typeId)
{
    // Matched whole, so "zunt.peaveyeq2" gives "zunt.peaveyeq" while other ids ending in a digit
    // keep it.
    for (const char* shared : { "zunt.eq1", "zunt.eq2", "zunt.peaveyeq1", "zunt.peaveyeq2" })
        if (typeId == shared)
            return typeId.substr (0, typeId.size() - 1);
    return typeId;
}
} // namespace PresetNames
