// The "FileSystem" commands through the editor's dispatcher: dialogs through a fake desktop, reads
// and writes on a temporary HOME.

#include "CommandRig.h"

#include "ZuntAmpHelper.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>

namespace
{
using editortest::argumentOf;
using editortest::CommandRig;
namespace fs = std::filesystem;

// FastWriter puts the value on one line and ends it with a newline.
std::string json (const Json::Value& value) { return Json::FastWriter().write (value); }

// Binary mode keeps CR and LF as stored, which the line-ending checks rely on. A file that can't
// be opened reads as an empty string, so comparing with non-empty content also proves that the
// file exists.
std::string readBytes (const fs::path& path)
{
    std::ifstream in (path, std::ios::binary);
    return std::string (std::istreambuf_iterator<char> (in), {});
}

TEST (FileSystemCommands, AHundredByteFileReadsAsBase64LinesOf72AndWritesBackTheSameBytes)
{
    CommandRig rig;
    // A fixed seed gives the same bytes on each run, so a failure can be repeated.
    std::mt19937 random (7);
    std::string bytes (100, '\0');
    for (char& byte : bytes)
        byte = char (random() & 0xff);
    const fs::path user = ZuntAmpHelper::getUserFolder();
    // The temporary stream closes at the end of the statement, so the bytes are on disk before the
    // command reads them.
    std::ofstream (user / "hundred.bin", std::ios::binary) << bytes;

    Json::Value read (Json::objectValue);
    read["filePath"] = (user / "hundred.bin").string();
    read["base64"] = true;
    const std::string text = rig.value ("FileSystem.contentOfFile", json (read)).asString();
    // 100 bytes make 33 full groups of three and one partial group: 34 * 4 = 136 characters. They
    // split into lines of 72 and 64, each ended by a newline, hence the extra 2. This must hold
    // before the indexing below.
    ASSERT_EQ (text.size(), 136u + 2u) << text;
    EXPECT_EQ (text[72], '\n');
    EXPECT_EQ (text.back(), '\n');
    // The search starts just past the first newline, so finding the last character proves there is
    // no third line.
    EXPECT_EQ (text.find ('\n', 73), text.size() - 1);
    // The same bytes as the line-free encoder of the model layer.
    EXPECT_EQ (text.substr (0, 72) + text.substr (73, 64), base64Encode (bytes.data(), bytes.size()));

    Json::Value write (Json::objectValue);
    // Nothing in this test creates Copies; the save has to make the parent folder.
    write["filePath"] = (user / "Copies" / "back.bin").string();
    write["content"] = text;
    write["base64"] = true;
    EXPECT_EQ (rig.call ("FileSystem.saveFile", json (write)), "true\n");
    // The content sent still held its line breaks, so this also shows that decoding skips them.
    EXPECT_EQ (readBytes (user / "Copies" / "back.bin"), bytes);

    // An empty file is the encoder's ending alone.
    std::ofstream (user / "empty.bin");
    read["filePath"] = (user / "empty.bin").string();
    EXPECT_EQ (rig.call ("FileSystem.contentOfFile", json (read)), "\"\\n\"\n");
}

TEST (FileSystemCommands, TextFilesFoldersListingsAndDeletes)
{
    CommandRig rig;
    const fs::path user = ZuntAmpHelper::getUserFolder();
    Json::Value write (Json::objectValue);
    write["filePath"] = (user / "new" / "deeper" / "notes.txt").string();
    // One bare LF and one CRLF: on disk the first gains a CR and the second isn't doubled. Reading
    // back as text leaves the CRLFs in place.
    write["content"] = "one\ntwo\r\nthree";
    EXPECT_EQ (rig.call ("FileSystem.saveFile", json (write)), "true\n");
    EXPECT_EQ (readBytes (user / "new" / "deeper" / "notes.txt"), "one\r\ntwo\r\nthree");
    Json::Value read (Json::objectValue);
    read["filePath"] = write["filePath"];
    EXPECT_EQ (rig.value ("FileSystem.contentOfFile", json (read)).asString(), "one\r\ntwo\r\nthree");

    struct Case
    {
        const char* command;
        std::string argument;
        std::string reply;
    };
    const auto pathArgument = [] (const fs::path& path) { return argumentOf ("filePath", path.string()); };
    const Case cases[] {
        { "FileSystem.contentOfFile", pathArgument (user / "new"), "false\n" },
        { "FileSystem.contentOfFile", pathArgument (user / "missing.txt"), "false\n" },
        { "FileSystem.isDirectory", pathArgument (user / "new"), "true\n" },
        { "FileSystem.isDirectory", pathArgument (user / "new" / "deeper" / "notes.txt"), "false\n" },
        { "FileSystem.deleteFile", pathArgument (user / "new"), "false\n" },
        { "FileSystem.deleteFile", pathArgument (user / "missing.txt"), "false\n" },
        { "FileSystem.createDirectory", pathArgument (user / "made" / "here"), "null\n" },
        { "FileSystem.irLibDirectory", "{}", "\"" + ZuntAmpHelper::getImpulseResponseFolder() + "\"\n" },
        { "FileSystem.getFactoryPresetPath", "{}", "\"" + ZuntAmpHelper::getPageSetFolder() + "/Preset\"\n" },
        { "FileSystem.noSuchCommand", "{}", "null\n" },
    };
    // The replies alone don't settle everything: createDirectory answers null even when it
    // succeeds, and a refused delete must leave the folder there. The disk checks after the loop
    // cover both.
    for (const auto& c : cases)
    {
        SCOPED_TRACE (std::string (c.command) + " " + c.argument);
        EXPECT_EQ (rig.call (c.command, c.argument), c.reply);
    }
    EXPECT_TRUE (fs::is_directory (user / "new"));
    EXPECT_TRUE (fs::is_directory (user / "made" / "here"));

    Json::Value list (Json::objectValue);
    list["folderPath"] = (user / "new").string();
    list["filter"] = "*.txt";
    // Without searchFlags the reply is null rather than an empty list.
    EXPECT_EQ (rig.call ("FileSystem.getFileList", json (list)), "null\n");
    list["searchFlags"] = 1;
    // The list starts at "new" but the file lies in "deeper", so the search descends into
    // subfolders.
    const Json::Value found = rig.value ("FileSystem.getFileList", json (list));
    ASSERT_EQ (found.size(), 1u);
    EXPECT_EQ (found[0].asString(), (user / "new" / "deeper" / "notes.txt").string());
    list["searchFlags"] = 2;
    list["filter"] = "*";
    // With flag 2 only the folder is returned, although the filter "*" would fit notes.txt as
    // well.
    const Json::Value folders = rig.value ("FileSystem.getFileList", json (list));
    ASSERT_EQ (folders.size(), 1u);
    EXPECT_EQ (folders[0].asString(), (user / "new" / "deeper").string());

    EXPECT_EQ (rig.call ("FileSystem.deleteFile", pathArgument (user / "new" / "deeper" / "notes.txt")), "true\n");
    EXPECT_FALSE (fs::exists (user / "new" / "deeper" / "notes.txt"));
}

TEST (FileSystemCommands, WritesAndDeletesOutsideTheUserDataFolderAreRefused)
{
    CommandRig rig;
    const fs::path home = rig.home->path();
    const fs::path user = ZuntAmpHelper::getUserFolder();
    std::ofstream (home / "outside.txt") << "keep";
    // A path through this link begins with the user folder as text but ends up in HOME, so
    // comparing prefixes without resolving links would let it pass.
    fs::create_symlink (home, user / "link");

    // Outside paths given directly, by climbing with "..", and through the link; then the user
    // folder itself, a relative name and an empty path.
    const std::string outsides[] {
        (home / "outside.txt").string(),
        (user / ".." / "outside.txt").string(),
        (user / "link" / "outside.txt").string(),
        user.string(),
        "outside.txt",
        "",
    };
    for (const auto& path : outsides)
    {
        SCOPED_TRACE (path);
        Json::Value write (Json::objectValue);
        write["filePath"] = path;
        write["content"] = "changed";
        EXPECT_EQ (rig.call ("FileSystem.saveFile", json (write)), "false\n");
        // The same path is tried again in base64 mode, since the refusal must not depend on how
        // the content is encoded.
        write["base64"] = true;
        write["content"] = "Y2hhbmdlZA==";
        EXPECT_EQ (rig.call ("FileSystem.saveFile", json (write)), "false\n");
        EXPECT_EQ (rig.call ("FileSystem.deleteFile", argumentOf ("filePath", path)), "false\n");
        // The null reply is the same for success and refusal, so only the check on disk tells them
        // apart. For the user folder itself, the suffix gives a sibling whose name starts with the
        // same text, which must not count as inside.
        EXPECT_EQ (rig.call ("FileSystem.createDirectory", argumentOf ("filePath", path + "-made")), "null\n");
        EXPECT_FALSE (fs::exists (path + "-made"));
    }
    // Had any delete gone through, this would read as empty; had any save, as other text.
    EXPECT_EQ (readBytes (home / "outside.txt"), "keep");
}

TEST (FileSystemCommandsThreads, DialogsRunOnTheMessageThreadAndACancelAnswersNull)
{
    CommandRig rig;
    Json::Value argument (Json::objectValue);
    argument["filePath"] = "";
    argument["filter"] = "*.wav";
    // No answer has been set yet, so the fake desktop's path is empty and the dialog counts as
    // cancelled.
    EXPECT_EQ (rig.callFromPipeThread ("FileSystem.showFileOpenDialog", json (argument)), "null\n");
    rig.desktop->answerDialogsWith ("/chosen/file.wav");
    argument["filePath"] = "/start/here";
    EXPECT_EQ (rig.callFromPipeThread ("FileSystem.showFileSaveDialog", json (argument)), "\"/chosen/file.wav\"\n");
    // The two spaces in the first entry surround the empty initial path.
    const std::vector<std::string> expected { "open dialog  *.wav", "save dialog /start/here *.wav" };
    EXPECT_EQ (rig.desktop->takeRequests(), expected);
    // The fake desktop combines the thread check over its requests, so one made on another thread
    // would leave this false for good.
    EXPECT_TRUE (rig.desktop->allOnMessageThread());
}
} // namespace
