#pragma once

#include <juce_core/juce_core.h>

#include <atomic>
#include <functional>
#include <memory>
#include <string>

/** A dotted version text ("1.0.10") read as three numbers; a part that cannot be read, and every
    part after it, is 0. Any thread: no state beyond the numbers. */
class VersionText
{
public:
    explicit VersionText (const std::string& text);
    /** True when this version is lower than the other. */
    bool isLowerThan (const VersionText& other) const;

private:
    int parts[3] {};
};

/** The transfer of one file: the network side of the update download. */
class IFileDownloader
{
public:
    virtual ~IFileDownloader() = default;
    /** One GET of url into the file at path (replaced). Progress is reported through the two
        counters (bytes expected, 0 until known; bytes received). On failure, error holds why. */
    virtual bool download (const std::string& url, const std::string& path, std::atomic<double>& total,
                           std::atomic<double>& now, std::string& error) = 0;
    /** Any thread: a download under way gives up soon (the program or plug-in is going away). */
    virtual void abandon() {}
};

/** Downloads the installer named by the update manifest into a temporary file, moves it into the
    documents folder under the URL's last path segment (cleaned) and starts it. One run per object; the
    result is read after the thread has finished, the progress while it runs.

    Threads: the run on this thread; getProgress from any; the rest after isDone. */
class UpdateDownloadThread : private juce::Thread
{
public:
    struct Setup
    {
        std::shared_ptr<IFileDownloader> downloader;
        /** Where the installer goes. */
        juce::File documentsFolder;
        /** Starts the moved installer; true when it could be started. */
        std::function<bool (const juce::File& installer)> startInstaller;
    };

    UpdateDownloadThread (std::string installerUrl, std::string temporaryPath, Setup setup);
    /** Abandons the transfer and waits for the run to end. Only the process's end or the
        plug-in's unloading destroys a running download: closing an editor does not. */
    ~UpdateDownloadThread() override;

    void begin() { startThread(); }
    bool isDone() const { return done.load(); }

    /** Any thread: bytes expected and received so far. */
    void getProgress (double& total, double& now) const;
    /** After isDone: the destination, empty when the download failed. */
    std::string getDestination() const { return destination; }
    /** After isDone: whether the installer started; moved and error as out-values. */
    bool getResult (bool& moved, std::string& error) const;

    /** The installer's file name from its URL: the last path segment without query or fragment,
        cleaned to one safe component (leading dots dropped, anything but letters, digits, '.', '-'
        and '_' replaced by '_'); empty when nothing is left. */
    static std::string installerNameOf (const std::string& url);

private:
    void run() override;

    const std::string url;
    const std::string temporaryPath;
    const Setup setup;
    std::atomic<double> totalBytes { 0.0 };
    std::atomic<double> receivedBytes { 0.0 };
    std::atomic<bool> done { false };
    std::string destination;
    std::string error;
    bool moved = false;
    bool installerStarted = false;
};
