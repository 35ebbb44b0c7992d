#include "UpdateDownloadThread.h"

#include <cctype>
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

UpdateDownloadThread::~UpdateDownloadThread()
{
    if (setup.downloader != nullptr)
        setup.downloader->abandon();
    stopThread (-1);
}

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

std::string UpdateDownloadThread::installerNameOf (const std::string& url)
{
    // A query may hold '/' too: it goes first.
    const std::string path = url.substr (0, url.find_first_of ("?#"));
    std::string name = path.substr (path.rfind ('/') == std::string::npos ? 0 : path.rfind ('/') + 1);
    // One plain component: no separators, no control or shell characters, never "." or "..".
    for (char& c : name)
        if (! (std::isalnum ((unsigned char) c) || c == '.' || c == '-' || c == '_'))
            c = '_';
    const auto firstVisible = name.find_first_not_of ('.');
    return firstVisible == std::string::npos ? std::string() : name.substr (firstVisible);
}

void UpdateDownloadThread::run()
{
    const auto finish = [this] { done = true; };
    if (setup.downloader == nullptr || ! setup.downloader->download (url, temporaryPath, totalBytes, receivedBytes, error))
        return finish();
    const auto slash = url.rfind ('/');
    if (slash == std::string::npos)
        return finish();
    const std::string name = installerNameOf (url);
    const juce::File target = name.empty() ? setup.documentsFolder : setup.documentsFolder.getChildFile (name);
    destination = target.getFullPathName().toStdString();
    // An empty name would name the folder itself, which is never replaced.
    moved = ! name.empty() && juce::File (temporaryPath).moveFileTo (target);
    if (moved && setup.startInstaller)
        installerStarted = setup.startInstaller (target);
    finish();
}
