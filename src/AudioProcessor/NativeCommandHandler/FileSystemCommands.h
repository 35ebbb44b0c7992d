#pragma once

#include "NativeCommandHandler.h"

#include <string>

/** The page's file access, "FileSystem.*" of the file and device table: the open and save dialogs
    (through the editor's desktop services, on the message thread), whole-file reads and writes as
    text or base64, folder listings, the well-known folders, deleting files and making folders.

    Writes and deletes reach only the user data folder (PathConfinement): anything else is refused
    with a log line and answers false (null for "createDirectory"). Reads go anywhere the page's
    user may read, since the page opens impulse responses and packs the user chose.

    Base64 (libb64): standard alphabet with '=' padding, a line feed after every 72 characters and
    one at the end; decoding skips everything outside the alphabet. Both stream through 16 MiB
    pieces, so a file never has to fit in memory on its own side.

    Threads: the dialogs on the message thread, the rest on the pipe thread, no lock: these
    commands touch no shared state of the program. */
class FileSystemCommands : public NativeCommandHandler
{
public:
    FileSystemCommands();

    /** Any thread: the file's bytes as libb64 text; false when it cannot be read. */
    static bool encodeFile (const std::string& path, std::string& text);
    /** Any thread: the bytes of text written over the file; false when it could not be written. */
    static bool decodeToFile (const std::string& text, const std::string& path);
};
