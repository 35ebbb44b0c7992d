#include "UpdateDownloadThread.h"

#include <sstream>

VersionText::VersionText (const std::string& text)
{
    std::istringstream stream (text);
    char separator = 0;
    // Stream extraction: after a failed read the stream stays failed, so later parts stay 0.
    stream >> parts[0];
    if (! stream)
        parts[0] = 0;
    for (int i = 1; i < 3 && stream; ++i)
        if (! (stream >> separator >> parts[i]))
            parts[i] = 0;
}

bool VersionText::isLowerThan (const VersionText& other) const
{
    for (int i = 0; i < 3; ++i)
        if (parts[i] != other.parts[i])
            return parts[i] < other.parts[i];
    return false;
}

UpdateDownloadThread::UpdateDownloadThread (std::string installerUrl, std::string temporary, Setup chosen)
    : juce::Thread ("UpdateDownloadThread"), url (std::move (installerUrl)), temporaryPath (std::move (temporary)),
      setup (std::move (chosen))
{
}

UpdateDownloadThread::~UpdateDownloadThread() { stopThread (-1); }

void UpdateDownloadThread::getProgress (double& total, double& now) const
{
    total = totalBytes.load();
    now = receivedBytes.load();
}

bool UpdateDownloadThread::getResult (bool& wasMoved, std::string& errorText) const
{
    wasMoved = moved;
    errorText = error;
    return installerStarted;
}

void UpdateDownloadThread::run()
{
    const auto finish = [this] { done = true; };
    if (setup.downloader == nullptr || ! setup.downloader->download (url, temporaryPath, totalBytes, receivedBytes, error))
        return finish();
    const auto slash = url.rfind ('/');
    if (slash == std::string::npos)
        return finish();
    const std::string name = url.substr (slash + 1);
    const juce::File target = name.empty() ? setup.documentsFolder : setup.documentsFolder.getChildFile (name);
    destination = target.getFullPathName().toStdString();
    // An empty name would name the folder itself, which is never replaced.
    moved = ! name.empty() && juce::File (temporaryPath).moveFileTo (target);
    if (moved && setup.startInstaller)
        installerStarted = setup.startInstaller (target);
    finish();
}
