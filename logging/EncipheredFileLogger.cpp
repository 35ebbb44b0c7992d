/*
 * Turns each logged message into enciphered blocks and appends them to the log file. The
 * constructor settles once whether the logger writes at all, and logMessage obeys that flag from
 * then on.
 */
#include "EncipheredFileLogger.h"

#include "LogFolder.h"

EncipheredFileLogger::EncipheredFileLogger (const std::string& filePath, const std::string& publicKeyPem,
                                            const juce::String& welcomeMessage, std::int64_t sizeLimit)
    : file (filePath), cipher (publicKeyPem)
{
    // Trimming comes before the first append: blocks added after a torn one would no longer start
    // at a multiple of 128 bytes.
    if (sizeLimit >= 0)
        file.keepWholeBlocks (sizeLimit, std::int64_t (LogBlockCipher::blockBytes));
    writing = cipher.isUsable() && file.create();
    logMessage (bannerText (welcomeMessage, juce::Time::getCurrentTime()));
}

std::unique_ptr<EncipheredFileLogger> EncipheredFileLogger::openUserLog (const std::string& publicKeyPem)
{
    const auto folder = LogFolder::prepareUserLogFolder();
    if (folder.empty() || ! LogBlockCipher::isUsableKey (publicKeyPem))
        return nullptr;
    return std::make_unique<EncipheredFileLogger> (folder + "/" + kFileName, publicKeyPem, juce::String(), kSizeLimit);
}

juce::String EncipheredFileLogger::bannerText (const juce::String& welcomeMessage, juce::Time startTime)
{
    const juce::String lineEnd ("\r\n");
    return lineEnd + juce::String::repeatedString ("*", 58) + lineEnd + welcomeMessage + lineEnd + "Log started: "
         + startTime.toString (true, true, true, false) + lineEnd;
}

void EncipheredFileLogger::logMessage (const juce::String& message)
{
    if (! writing)
        return;

    // Enciphering needs no lock, so threads wait for each other only during the append.
    const auto blocks = cipher.encipherText (message.toStdString());
    const std::lock_guard<std::mutex> lock (appendLock);
    file.append (blocks);
}
