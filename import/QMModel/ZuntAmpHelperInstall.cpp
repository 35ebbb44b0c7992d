/*
 * Fills the user's folder from the page set. prepareUserFolders is the start-up path and its order
 * matters: the legacy folder has to move before installFactoryContent creates the new user folder,
 * since the move needs that name to be free. The install then runs without overwrite, so amp and
 * preset folders already there are kept.
 */
#include "ZuntAmpHelper.h"

#include "ZuntAmpFiles.h"

#include "Log.h"

namespace
{
/** Copies the files lying directly in from into to that to lacks. */
void copyMissingFiles (const juce::File& from, const juce::File& to)
{
    for (const auto& entry : juce::RangedDirectoryIterator (from, false, "*", juce::File::findFiles))
    {
        const juce::File target = to.getChildFile (entry.getFile().getFileName());
        if (! target.exists())
            entry.getFile().copyFileTo (target);
    }
}
} // namespace

namespace ZuntAmpHelper
{
using files::fileAt;

void migrateLegacyUserFolder()
{
    const auto legacy = fileAt (getLegacyUserFolder());
    const auto user = fileAt (getUserFolder());
    if (legacy && user && legacy->isDirectory() && ! user->exists())
        legacy->moveFileTo (*user);
}

void copyFolder (const std::string& from, const std::string& to, bool overwrite)
{
    const auto source = fileAt (from);
    const auto target = fileAt (to);
    if (! source || ! target)
        return;
    if (! target->exists())
        target->createDirectory();

    // Folders are matched by name only: one that exists but lacks some files is not completed.
    for (const juce::File& folder : files::subFoldersOf (*source))
    {
        const juce::File copy = target->getChildFile (folder.getFileName());
        // If the deletion fails and the folder is still there, the test below skips the copy, so
        // new files are not mixed into the remains.
        if (overwrite && copy.exists())
            copy.deleteRecursively();
        // An existing copy without overwrite is the user's: left exactly as it is.
        if (! copy.exists())
            folder.copyDirectoryTo (copy);
    }
}

void installFactoryContent (bool overwrite)
{
    copyFolder (getFactoryAmpsFolder(), getAmpsFolder(), overwrite);
    copyFolder (getFactoryLocalPresetsFolder(), getModulePresetsFolder(), overwrite);
    // This matters when the page set has no default model: with overwrite the user's copy is then
    // gone, without it the old one stays.
    if (overwrite)
        deleteFile (getUserAppModelPath());
    copyFileIfExists (getFactoryAppModelPath(), getUserAppModelPath());
}

void prepareUserFolders()
{
    log (__FILE__, __LINE__, "setup factory default amps");
    migrateLegacyUserFolder();
    // One missing folder starts the install for both; in the other, existing sub-folders stay and
    // lacking factory ones are added.
    if (! exists (getAmpsFolder()) || ! exists (getModulePresetsFolder()))
        installFactoryContent (false);

    // Responses are copied only in the run that creates the folder, so one the user deletes later
    // does not come back.
    const auto responses = fileAt (getImpulseResponseFolder());
    if (responses && ! responses->exists() && responses->createDirectory().wasOk())
        if (const auto factory = fileAt (getFactoryImpulseResponseFolder()); factory && factory->isDirectory())
            copyMissingFiles (*factory, *responses);

    // Checked separately because a module presets folder that already existed may lack this type;
    // after a full install it is normally present and the copy is skipped.
    const std::string loaderPresets = pathIn (getModulePresetsFolder(), "zunt.IRLoader");
    const std::string factoryLoaderPresets = pathIn (getFactoryLocalPresetsFolder(), "zunt.IRLoader");
    if (! exists (loaderPresets) && isFolder (factoryLoaderPresets))
        if (const auto from = fileAt (factoryLoaderPresets), to = fileAt (loaderPresets); from && to)
            from->copyDirectoryTo (*to);
}
} // namespace ZuntAmpHelper
