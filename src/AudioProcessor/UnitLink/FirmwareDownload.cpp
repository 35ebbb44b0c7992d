#include "FirmwareDownload.h"

#include "Log.h"

#include <curl/curl.h>

#include <memory>

namespace
{
struct DownloadBuffer
{
    std::vector<uint8_t> bytes;
    std::size_t maxBytes = 0;
};

/** Appends what curl received; a count other than the one given (past the cap) ends the transfer. */
size_t curlWriteToBuffer (char* data, size_t size, size_t count, void* user)
{
    auto& buffer = *static_cast<DownloadBuffer*> (user);
    const size_t length = size * count;
    if (buffer.bytes.size() + length > buffer.maxBytes)
        return 0;
    buffer.bytes.insert (buffer.bytes.end(), data, data + length);
    return length;
}
} // namespace

std::optional<std::vector<uint8_t>> CurlFirmwareDownloader::download (const std::string& url)
{
    const std::unique_ptr<CURL, decltype (&curl_easy_cleanup)> handle (curl_easy_init(), &curl_easy_cleanup);
    if (handle == nullptr)
        return std::nullopt;
    DownloadBuffer buffer;
    buffer.maxBytes = options.maxBytes;
    CURL* curl = handle.get();
    curl_easy_setopt (curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt (curl, CURLOPT_PROTOCOLS_STR, "https");
    curl_easy_setopt (curl, CURLOPT_REDIR_PROTOCOLS_STR, "https");
    curl_easy_setopt (curl, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt (curl, CURLOPT_MAXREDIRS, 5L);
    curl_easy_setopt (curl, CURLOPT_FAILONERROR, 1L);
    curl_easy_setopt (curl, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt (curl, CURLOPT_SSL_VERIFYHOST, 2L);
    if (! options.caFile.empty())
        curl_easy_setopt (curl, CURLOPT_CAINFO, options.caFile.c_str());
    curl_easy_setopt (curl, CURLOPT_CONNECTTIMEOUT, options.connectTimeoutSeconds);
    curl_easy_setopt (curl, CURLOPT_TIMEOUT, options.transferTimeoutSeconds);
    curl_easy_setopt (curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt (curl, CURLOPT_WRITEFUNCTION, &curlWriteToBuffer);
    curl_easy_setopt (curl, CURLOPT_WRITEDATA, &buffer);
    const CURLcode result = curl_easy_perform (curl);
    if (result != CURLE_OK)
    {
        log (__FILE__, __LINE__, "[ERROR] firmware download failed: %s", curl_easy_strerror (result));
        return std::nullopt;
    }
    return std::move (buffer.bytes);
}
