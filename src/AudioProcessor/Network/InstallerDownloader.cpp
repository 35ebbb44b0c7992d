#include "InstallerDownloader.h"

#include "FileDigest.h"

#include <juce_core/juce_core.h>

InstallerDownloader::InstallerDownloader (HttpSettings chosen, int64_t size, std::string sha256)
    : settings (std::move (chosen)), expectedSize (size), expectedSha256 (juce::String (sha256).toLowerCase().toStdString())
{
}

bool InstallerDownloader::download (const std::string& url, const std::string& path, std::atomic<double>& total,
                                    std::atomic<double>& now, std::string& error)
{
    const HttpResponse response = http (settings).download (url, path, [&] (int64_t expected, int64_t received) {
        total = double (expected);
        now = double (received);
        return ! abandoned.load();
    });
    const auto refuse = [&] (const std::string& why) {
        error = why;
        juce::File (path).deleteFile();
        return false;
    };
    if (! response.isOk())
        return refuse (response.error);
    if (FileDigest::sizeOf (path) != expectedSize)
        return refuse ("the installer's size differs from the manifest's");
    if (expectedSha256.empty() || FileDigest::sha256Hex (path) != expectedSha256)
        return refuse ("the installer's SHA-256 differs from the manifest's");
    return true;
}
