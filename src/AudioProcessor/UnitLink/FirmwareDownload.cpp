#include "FirmwareDownload.h"

#include "Http.h"
#include "Log.h"

std::optional<std::vector<uint8_t>> CurlFirmwareDownloader::download (const std::string& url)
{
    // HTTPS from the start, so that no redirect may lead to plain HTTP either.
    if (url.rfind ("https://", 0) != 0)
    {
        log (__FILE__, __LINE__, "[ERROR] firmware download refused: not an https address");
        return std::nullopt;
    }
    const http client (HttpSettings { std::chrono::seconds (options.connectTimeoutSeconds),
                                      std::chrono::seconds (options.transferTimeoutSeconds), options.caFile });
    const int64_t cap = int64_t (options.maxBytes);
    const HttpResponse response = client.get (url, [cap] (int64_t, int64_t received) { return received <= cap; });
    // The cap again on the whole body: a short transfer may end before progress is reported.
    if (! response.isOk() || response.body.size() > options.maxBytes)
    {
        log (__FILE__, __LINE__, "[ERROR] firmware download failed: %s",
             response.isOk() ? "larger than the cap" : response.error.c_str());
        return std::nullopt;
    }
    return std::vector<uint8_t> (response.body.begin(), response.body.end());
}
