#pragma once

#include <cstdint>
#include <string>

/** The file operations of the enciphered log, made safe for a file that other users must not
    reach or redirect: the file is created owner-only (0600), every open refuses a symbolic link
    (O_NOFOLLOW), and appends are single writes to a descriptor opened with O_APPEND, so the
    blocks of one message stay together even when several processes log into the one file.

    Threads: any; the class keeps only the path. Callers that need appends of one process kept
    in order hold their own lock. */
class LogFile
{
public:
    explicit LogFile (std::string path);

    const std::string& path() const { return filePath; }

    /** Creates the file when missing; false when it cannot be made or is a link or no file. */
    bool create() const;

    /** Appends the bytes in one write, creating the file when missing; false when nothing or
        only part was written (a link in place of the file writes nothing). */
    bool append (const std::string& bytes) const;

    /** Keeps the file's last whole blocks: a torn last block (the file's length past a multiple
        of blockBytes) is dropped, and of the rest at most maxBytes from the end are kept, so the
        file stays a run of whole blocks. Written to a temporary file beside it that then
        replaces it. False when the file is a link or the trimming failed (the file is then as it
        was); true when nothing needed doing. */
    bool keepWholeBlocks (std::int64_t maxBytes, std::int64_t blockBytes) const;

private:
    std::string filePath;
};
