#pragma once

#include <juce_core/juce_core.h>

#include <optional>
#include <string>

// The one place where the helpers' UTF-8 path texts become JUCE files and back.
namespace ZuntAmpHelper::files
{
/** The file a path text names: '\' read as '/', and only absolute paths (a relative or empty text
    names nothing, so a path built from a refused part never lands in the working folder). */
std::optional<juce::File> fileAt (const std::string& path);

/** The UTF-8 text of a file's full path. */
inline std::string pathOf (const juce::File& file)
{
    return file.getFullPathName().toStdString();
}

/** The sub-folders of a folder, in the order the file system lists them (not sorted). */
juce::Array<juce::File> subFoldersOf (const juce::File& folder);
} // namespace ZuntAmpHelper::files
