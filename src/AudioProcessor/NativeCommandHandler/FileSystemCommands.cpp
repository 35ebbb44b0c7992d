/*
 * Serves the page's file commands: dialogs, reading, writing, listing and the standard folders.
 * Paths arrive as UTF-8 text in the argument, and fileOf and pathOf convert them to and from
 * JUCE's files. Saving, deleting and creating directories ask mayChange before they touch the
 * disk. Binary content travels as base64 text, which encodeFile and decodeToFile convert piece by
 * piece with libb64.
 */
#include "FileSystemCommands.h"

#include "DesktopServices.h"
#include "Log.h"
#include "PathConfinement.h"
#include "QMAudioEditor.h"
#include "ZuntAmpHelper.h"

#include <juce_core/juce_core.h>

// Gives the C library's functions C linkage; under C++ names they would not link.
extern "C"
{
#include <b64/cdecode.h>
#include <b64/cencode.h>
}

#include <fstream>
#include <vector>

namespace
{
// 16777216 bytes: bounds the work buffers for files of any size and fits the int in which libb64
// takes its lengths.
constexpr std::size_t kPiece = 0x1000000;

juce::File fileOf (const std::string& path) { return juce::File (juce::String::fromUTF8 (path.c_str())); }
std::string pathOf (const juce::File& file) { return file.getFullPathName().toStdString(); }

/** Writes and deletes stay inside the user data folder. */
bool mayChange (const std::string& path, const char* what)
{
    if (PathConfinement::isInside (path, ZuntAmpHelper::getUserFolder()))
        return true;
    log (__FILE__, __LINE__, "[ERROR] FileSystem.%s refused: \"%s\" is outside the user data folder", what, path.c_str());
    return false;
}

// A missing member is null to jsoncpp and gives the empty text, on which the handlers' defaults
// and refusals are built.
std::string textArgument (const NativeContext& context, const char* key) { return context.argument[key].asString(); }

void showDialog (NativeContext& context, bool save)
{
    std::string chosen;
    IDesktopServices& desktop = context.editor->getDesktop();
    const std::string initial = textArgument (context, "filePath");
    const std::string filter = textArgument (context, "filter");
    // A cancelled dialog leaves context.result as it was.
    if (save ? desktop.chooseFileToSave (initial, filter, chosen) : desktop.chooseFileToOpen (initial, filter, chosen))
        context.result = chosen;
}

void contentOfFile (NativeContext& context)
{
    const std::string path = textArgument (context, "filePath");
    const juce::File file = fileOf (path);
    if (path.empty() || ! file.existsAsFile())
    {
        // The boolean sets a missing file apart from an empty one, which answers the empty text.
        context.result = false;
        return;
    }
    // Only the base64 way keeps every byte, since loadFileAsString interprets the file as text.
    if (! context.argument["base64"].asBool())
    {
        context.result = file.loadFileAsString().toStdString();
        return;
    }
    std::string text;
    // An unreadable file still gives the encoder's ending.
    if (! FileSystemCommands::encodeFile (path, text))
        text = "\n";
    context.result = text;
}

void saveFile (NativeContext& context)
{
    const std::string path = textArgument (context, "filePath");
    const std::string content = textArgument (context, "content");
    context.result = false;
    if (! mayChange (path, "saveFile"))
        return;
    if (context.argument["base64"].asBool())
    {
        // An ofstream creates no folders, so the parent has to exist before decodeToFile opens the
        // path.
        fileOf (path).getParentDirectory().createDirectory();
        context.result = FileSystemCommands::decodeToFile (content, path);
        return;
    }
    // Stored as UTF-8 without a byte order mark and with CR LF line ends: "a\nb" takes four bytes
    // on disk.
    const juce::File file = fileOf (path);
    file.create();
    context.result = file.replaceWithText (juce::String::fromUTF8 (content.c_str()), false, false, "\r\n");
}

void getFileList (NativeContext& context)
{
    const std::string folderPath = textArgument (context, "folderPath");
    const juce::File folder = folderPath.empty() ? juce::File::getSpecialLocation (juce::File::userDocumentsDirectory)
                                                 : fileOf (folderPath);
    if (! folder.isDirectory())
        return;
    // Value 1 searches subfolders too, value 2 lists folders instead of files. So 3 lists the
    // folders at every depth, and 0 or a missing member lists only the files directly inside.
    const int flags = context.argument["searchFlags"].asInt();
    // Without ignoreHiddenFiles, so hidden entries are listed too.
    const int kind = (flags & 2) != 0 ? juce::File::findDirectories : juce::File::findFiles;
    std::string filter = textArgument (context, "filter");
    if (filter.empty())
        filter = "*";
    const auto found = folder.findChildFiles (kind, (flags & 1) != 0, juce::String::fromUTF8 (filter.c_str()));
    for (const auto& file : found)
        context.result.append (pathOf (file));
}

void deleteFile (NativeContext& context)
{
    const std::string path = textArgument (context, "filePath");
    const juce::File file = fileOf (path);
    context.result = false;
    // existsAsFile is false for a folder, so this command never deletes one. mayChange comes last,
    // so a missing file is not logged as refused.
    if (path.empty() || ! file.existsAsFile() || ! mayChange (path, "deleteFile"))
        return;
    context.result = file.deleteFile();
}

void createDirectory (NativeContext& context)
{
    // The page gets no answer here, whether or not the folder was made.
    const std::string path = textArgument (context, "filePath");
    if (mayChange (path, "createDirectory"))
        fileOf (path).createDirectory();
}
} // namespace

FileSystemCommands::FileSystemCommands()
{
    // Registered apart from the rest because native dialogs have to run on the message thread,
    // while file work elsewhere does not hold up the interface.
    registerCommands (
        {
            { "FileSystem.showFileOpenDialog", [] (NativeContext& context) { showDialog (context, false); } },
            { "FileSystem.showFileSaveDialog", [] (NativeContext& context) { showDialog (context, true); } },
        },
        Runs::onMessageThread);
    registerCommands (
        {
            { "FileSystem.contentOfFile", contentOfFile },
            { "FileSystem.saveFile", saveFile },
            { "FileSystem.getFileList", getFileList },
            { "FileSystem.isDirectory",
              [] (NativeContext& context) {
                  const std::string path = textArgument (context, "filePath");
                  context.result = ! path.empty() && fileOf (path).isDirectory();
              } },
            { "FileSystem.userDocumentsDirectory",
              [] (NativeContext& context) {
                  context.result = pathOf (juce::File::getSpecialLocation (juce::File::userDocumentsDirectory));
              } },
            { "FileSystem.irLibDirectory",
              [] (NativeContext& context) { context.result = ZuntAmpHelper::getImpulseResponseFolder(); } },
            { "FileSystem.userDesktopDirectory",
              [] (NativeContext& context) {
                  context.result = pathOf (juce::File::getSpecialLocation (juce::File::userDesktopDirectory));
              } },
            { "FileSystem.deleteFile", deleteFile },
            { "FileSystem.createDirectory", createDirectory },
            { "FileSystem.getFactoryPresetPath",
              [] (NativeContext& context) { context.result = ZuntAmpHelper::joinPath (ZuntAmpHelper::getPageSetFolder(), "Preset"); } },
        },
        Runs::freely);
}

bool FileSystemCommands::encodeFile (const std::string& path, std::string& text)
{
    std::ifstream in (path, std::ios::binary);
    if (! in)
        return false;
    std::vector<char> plain (kPiece);
    // Four characters per three bytes and a line feed per 72 characters fit twice the piece.
    std::vector<char> code (2 * kPiece);
    // One state runs through all pieces: 16777216 leaves 1 when divided by 3, so a piece ends
    // inside a three-byte group and the next one completes it.
    base64_encodestate state;
    base64_init_encodestate (&state);
    text.clear();
    while (in)
    {
        // A short last read puts the stream in a failed state but still delivers bytes, so the
        // count decides. A file of kPiece + 5 bytes gives two blocks; one of exactly kPiece reads
        // 0 the second time and stops.
        in.read (plain.data(), std::streamsize (plain.size()));
        const auto got = in.gcount();
        if (got <= 0)
            break;
        text.append (code.data(), std::size_t (base64_encode_block (plain.data(), int (got), code.data(), &state)));
    }
    // Writes the bytes still held in the state, the padding and the closing line feed; an empty
    // file gives just that line feed.
    text.append (code.data(), std::size_t (base64_encode_blockend (code.data(), &state)));
    return true;
}

bool FileSystemCommands::decodeToFile (const std::string& text, const std::string& path)
{
    std::ofstream out (path, std::ios::binary | std::ios::trunc);
    if (! out)
        return false;
    // Four characters decode to at most three bytes, so the output of a piece always fits.
    std::vector<char> plain (kPiece);
    base64_decodestate state;
    base64_init_decodestate (&state);
    // Line feeds in the text shift the four-character groups against the piece borders, so the
    // state has to carry a split group over.
    for (std::size_t at = 0; at < text.size(); at += kPiece)
    {
        const std::size_t length = std::min (kPiece, text.size() - at);
        const int got = base64_decode_block (text.data() + at, int (length), plain.data(), &state);
        out.write (plain.data(), got);
    }
    // Closing writes out what is still buffered; only afterwards does the stream's state show a
    // failed write such as a full disk.
    out.close();
    return bool (out);
}
