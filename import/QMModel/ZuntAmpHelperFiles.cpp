/*
 * Carries out the helper's file work on top of juce::File. Each function that takes a path text
 * hands it to fileAt first and treats a nullopt as its failure or as nothing to do, so refused
 * paths are handled in one place. Reading JSON is split in two: readFile yields the text and
 * parseJson turns it into a value.
 */
#include "ZuntAmpHelper.h"
#include "ZuntAmpFiles.h"

#include "StyledJson.h"

#include <memory>

namespace ZuntAmpHelper
{
namespace files
{
// Backslashes are turned first, so "/a\b" names /a/b. Relative paths are refused because
// juce::File would resolve them against the working directory, and a leading '~' because JUCE
// would expand it to a home folder.
std::optional<juce::File> fileAt (const std::string& path)
{
    if (path.empty())
        return std::nullopt;
    const juce::String text = juce::String::fromUTF8 (path.data(), int (path.size())).replaceCharacter ('\\', '/');
    if (! juce::File::isAbsolutePath (text) || text.startsWithChar ('~'))
        return std::nullopt;
    return juce::File (text);
}

// Lists direct sub-folders only, unsorted: the order is whatever the directory listing gives.
juce::Array<juce::File> subFoldersOf (const juce::File& folder)
{
    juce::Array<juce::File> folders;
    for (const auto& entry : juce::RangedDirectoryIterator (folder, false, "*", juce::File::findDirectories))
        folders.add (entry.getFile());
    return folders;
}
} // namespace files

using files::fileAt;

bool exists (const std::string& path)
{
    const auto file = fileAt (path);
    return file && file->exists();
}

bool isFolder (const std::string& path)
{
    const auto file = fileAt (path);
    return file && file->isDirectory();
}

void deleteFile (const std::string& path)
{
    if (const auto file = fileAt (path); file && file->exists())
        file->deleteRecursively();
}

bool moveFile (const std::string& from, const std::string& to)
{
    const auto source = fileAt (from);
    const auto target = fileAt (to);
    return source && target && source->moveFileTo (*target);
}

void copyFileIfExists (const std::string& from, const std::string& to)
{
    const auto source = fileAt (from);
    const auto target = fileAt (to);
    if (source && target && source->existsAsFile())
        source->copyFileTo (*target);
}

bool createFolder (const std::string& path)
{
    const auto folder = fileAt (path);
    // createDirectory also succeeds on a folder that is already there, so the call can be
    // repeated.
    return folder && folder->createDirectory().wasOk() && folder->isDirectory();
}

bool createMarkerFile (const std::string& path)
{
    const auto file = fileAt (path);
    // The two false arguments choose UTF-8 without a byte-order mark; the last argument turns the
    // "\n" into CR LF.
    return file && file->replaceWithText ("\n", false, false, "\r\n");
}

bool writeJsonFile (const Json::Value& value, const std::string& path)
{
    const auto file = fileAt (path);
    // A missing parent folder is a failure and is not created here, so a caller makes it with
    // createFolder beforehand.
    if (! file || ! file->getParentDirectory().isDirectory())
        return false;
    const std::string text = StyledJson::write (value);
    return file->replaceWithText (juce::String::fromUTF8 (text.data(), int (text.size())), false, false, "\r\n");
}

bool writeBinaryFile (const void* bytes, size_t size, const std::string& path)
{
    const auto file = fileAt (path);
    if (! file || ! file->getParentDirectory().isDirectory())
        return false;
    // Written beside the target and moved over it, so a failed write never leaves half a file.
    juce::TemporaryFile temporary (*file);
    {
        // The stream lives in a block of its own so that it is closed before the temporary file is
        // moved. A size of 0 skips the write, so bytes may then be null and the result is an empty
        // file.
        juce::FileOutputStream stream (temporary.getFile());
        if (! stream.openedOk() || (size > 0 && ! stream.write (bytes, size)))
            return false;
        // Flushing here brings a late error, such as a full disk, into the status while it can
        // still be returned; the destructor could not report it.
        stream.flush();
        if (stream.getStatus().failed())
            return false;
    }
    return temporary.overwriteTargetFileWithTemporary();
}

std::string readFile (const std::string& path)
{
    const auto file = fileAt (path);
    if (! file || ! file->existsAsFile())
        return {};
    return file->loadFileAsString().toStdString();
}

bool readTextFile (const std::string& path, std::string& out)
{
    const auto file = fileAt (path);
    if (! file || ! file->existsAsFile())
        return false;
    // Loaded into a separate block so that out changes only once the whole file has been read.
    juce::MemoryBlock bytes;
    if (! file->loadFileAsData (bytes))
        return false;
    out.assign (static_cast<const char*> (bytes.getData()), bytes.getSize());
    return true;
}

bool parseJson (const std::string& text, Json::Value& out)
{
    Json::CharReaderBuilder builder;
    builder["allowComments"] = true;
    builder["collectComments"] = true;
    const std::unique_ptr<Json::CharReader> reader (builder.newCharReader());
    // The parser's message stays here; callers learn only whether the text parsed.
    std::string errors;
    return reader->parse (text.data(), text.data() + text.size(), &out, &errors);
}
} // namespace ZuntAmpHelper
