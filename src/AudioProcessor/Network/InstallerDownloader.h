#pragma once

#include "Http.h"
#include "UpdateDownloadThread.h"

#include <cstdint>

/** The update download's transfer: a GET into the file that succeeds only for a 2xx answer whose
    content has the size and SHA-256 the manifest gave, so neither an error page nor a tampered or
    cut-off installer ever counts as downloaded (the file is then deleted).

    Threads: the download thread. */
class InstallerDownloader : public IFileDownloader
{
public:
    InstallerDownloader (HttpSettings settings, int64_t expectedSize, std::string expectedSha256);

    bool download (const std::string& url, const std::string& path, std::atomic<double>& total, std::atomic<double>& now,
                   std::string& error) override;
    void abandon() override { abandoned = true; }

private:
    std::atomic<bool> abandoned { false };
    const HttpSettings settings;
    const int64_t expectedSize;
    const std::string expectedSha256;
};
