#pragma once

#include <cstdint>
#include <string>

/** Bounds of one download. */
struct HttpDownloadLimits
{
    /** Seconds to reach the server, and for the whole transfer (redirects included). */
    long connectSeconds = 10;
    long totalSeconds = 60;
    long maxRedirects = 5;
    /** A larger body is refused. */
    uint64_t maxBytes = uint64_t (32) << 20;
};

/** One HTTP or HTTPS GET into a file, through libcurl: only the schemes http and https, for the
    address and for every redirect it follows; the limits above; a reply counts only with a 2xx
    status and a body. The body goes to a temporary file beside the target, which replaces the
    target only when everything succeeded, so a failed download leaves no file, partial or empty,
    and an existing target as it was.

    Threads: any thread; each call has its own transfer. Blocks for at most the total time. */
class HttpFileDownload
{
public:
    /** True when the target holds the body; otherwise false with the reason in error. */
    static bool toFile (const std::string& url, const std::string& targetPath, const HttpDownloadLimits& limits, std::string& error);
};
