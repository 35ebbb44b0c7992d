#pragma once

#include "LogBlockCipher.h"
#include "LogFile.h"

#include <juce_core/juce_core.h>

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>

/** JUCE's current logger for the application: every message is stored enciphered, as a run of
    128-byte blocks (LogBlockCipher) with nothing between them, so the file can only be read with
    the private key. Opening trims a file that has grown past the size limit to its last whole
    blocks, then logs an opening banner; the file grows by one block per 117 bytes of text.

    Messages are stored as they come: the formatter's lines already end in a line feed.

    Threads: any thread may log. A message is enciphered on the caller's thread and its blocks
    are appended in one write under the logger's lock, so messages never interleave. */
class EncipheredFileLogger : public juce::Logger
{
public:
    /** Name of the log file in the log folder. */
    static constexpr const char* kFileName = "Zunt_enc.log";
    /** Size limit applied when the file is opened: 2048 blocks. */
    static constexpr std::int64_t kSizeLimit = 262144;

    /** Trims (when sizeLimit is not negative), creates the file, then logs the banner with the
        welcome text. A file that cannot be made, or a link in its place, leaves the logger
        writing nothing. */
    EncipheredFileLogger (const std::string& filePath, const std::string& publicKeyPem,
                          const juce::String& welcomeMessage, std::int64_t sizeLimit);

    /** The application's log: kFileName in the user's log folder (LogFolder), no welcome text,
        the standard size limit. Null when the folder cannot be prepared or the key is unusable. */
    static std::unique_ptr<EncipheredFileLogger> openUserLog (const std::string& publicKeyPem);

    const std::string& getFilePath() const { return file.path(); }

    /** Whether the key was usable and the file could be made. */
    bool isWriting() const { return writing; }

    /** The banner text: CR LF, 58 '*', CR LF, the welcome text, CR LF, "Log started: " and the
        local time with seconds on a 12-hour clock, CR LF. */
    static juce::String bannerText (const juce::String& welcomeMessage, juce::Time startTime);

protected:
    /** Any thread: enciphers and appends one message. Failures are silent: the log is the only
        channel to report them on. */
    void logMessage (const juce::String& message) override;

private:
    LogFile file;
    LogBlockCipher cipher;
    std::mutex appendLock;
    bool writing = false;
};
