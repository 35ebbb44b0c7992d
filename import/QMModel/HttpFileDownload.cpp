/*
 * Fetches a web address into a file in two stages: libcurl streams the body into a temporary file,
 * and only an accepted body then takes the target's place. writeBody() runs inside
 * curl_easy_perform() and shares its byte count and too-large flag with toFile() through a Body on
 * the caller's stack. Once the transfer has been judged, the error text doubles as the outcome:
 * empty means success.
 */
#include "HttpFileDownload.h"

#include "ZuntAmpFiles.h"

#include <curl/curl.h>

#include <memory>
#include <mutex>

namespace
{
bool hasWebScheme (const std::string& url)
{
    const juce::String text (url);
    return text.startsWithIgnoreCase ("http://") || text.startsWithIgnoreCase ("https://");
}

void initialiseCurlOnce()
{
    // curl_global_init() is not thread-safe in every libcurl build; call_once runs it a single
    // time and makes other threads wait until it is done.
    static std::once_flag once;
    std::call_once (once, [] { curl_global_init (CURL_GLOBAL_DEFAULT); });
}

// State kept between calls of the write callback: libcurl delivers the body in pieces, so the
// running total has to live outside the callback.
struct Body
{
    juce::FileOutputStream* stream;
    uint64_t limit;
    uint64_t received = 0;
    bool tooLarge = false;
};

size_t writeBody (char* data, size_t size, size_t count, void* context)
{
    auto& body = *static_cast<Body*> (context);
    const size_t bytes = size * count;
    // Checked before writing: with a limit of 100 and 90 bytes received, a piece of 10 is still
    // stored, while a piece of 11 ends the transfer with none of it written.
    if (body.received + bytes > body.limit)
    {
        body.tooLarge = true;
        return 0; // ends the transfer with a write error
    }
    body.received += bytes;
    // libcurl takes a return value other than the number of bytes offered as a failure, so 0 stops
    // the transfer when the disk write fails.
    return body.stream->write (data, bytes) ? bytes : 0;
}

struct CurlDeleter
{
    void operator() (CURL* handle) const { curl_easy_cleanup (handle); }
};
} // namespace

bool HttpFileDownload::toFile (const std::string& url, const std::string& targetPath, const HttpDownloadLimits& limits, std::string& error)
{
    if (! hasWebScheme (url))
    {
        error = "only http and https addresses are fetched";
        return false;
    }
    const auto target = ZuntAmpHelper::files::fileAt (targetPath);
    if (! target || ! target->getParentDirectory().isDirectory())
    {
        error = "the target folder does not exist";
        return false;
    }

    initialiseCurlOnce();
    const std::unique_ptr<CURL, CurlDeleter> curl (curl_easy_init());
    if (curl == nullptr)
    {
        error = "no transfer could be made";
        return false;
    }

    juce::TemporaryFile temporary (*target);
    long status = 0;
    Body body { nullptr, limits.maxBytes };
    CURLcode result = CURLE_OK;
    {
        // The inner scope closes the stream before the temporary file replaces the target; Windows
        // can refuse to move a file that is still open.
        juce::FileOutputStream stream (temporary.getFile());
        if (! stream.openedOk())
        {
            error = "the temporary file cannot be written";
            return false;
        }
        body.stream = &stream;
        // Zeroed, so an empty buffer later means that libcurl gave no detail and the general text
        // for the result code is used instead.
        char message[CURL_ERROR_SIZE] {};
        CURL* handle = curl.get();
        curl_easy_setopt (handle, CURLOPT_URL, url.c_str());
        curl_easy_setopt (handle, CURLOPT_PROTOCOLS_STR, "http,https");
        curl_easy_setopt (handle, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
        curl_easy_setopt (handle, CURLOPT_FOLLOWLOCATION, 1L);
        curl_easy_setopt (handle, CURLOPT_MAXREDIRS, limits.maxRedirects);
        curl_easy_setopt (handle, CURLOPT_CONNECTTIMEOUT, limits.connectSeconds);
        // libcurl reads 0 as no limit here, so totalSeconds must be positive for the call to be
        // bounded in time.
        curl_easy_setopt (handle, CURLOPT_TIMEOUT, limits.totalSeconds);
        curl_easy_setopt (handle, CURLOPT_NOSIGNAL, 1L); // time-outs without SIGALRM, safe in threads
        curl_easy_setopt (handle, CURLOPT_USERAGENT, "ZUNT AMP");
        curl_easy_setopt (handle, CURLOPT_WRITEFUNCTION, writeBody);
        curl_easy_setopt (handle, CURLOPT_WRITEDATA, &body);
        curl_easy_setopt (handle, CURLOPT_ERRORBUFFER, message);
        result = curl_easy_perform (handle);
        curl_easy_getinfo (handle, CURLINFO_RESPONSE_CODE, &status);
        // Flushed before the stream's status is tested, so that a failure to write the last
        // buffered bytes is noticed too.
        stream.flush();
        // The order matters: an oversized body also ends as a libcurl write error, so its flag is
        // asked first to give the real reason. The status needs its own test because a 404 page
        // transfers with CURLE_OK.
        if (result != CURLE_OK)
            error = body.tooLarge ? "the body is larger than allowed" : (message[0] != '\0' ? message : curl_easy_strerror (result));
        else if (status < 200 || status > 299)
            error = "HTTP status " + std::to_string (status);
        else if (body.received == 0)
            error = "the body is empty";
        else if (stream.getStatus().failed())
            error = "the body cannot be written";
        else
            error.clear();
    }
    // The temporary file is deleted with its holder unless it has become the target.
    if (! error.empty())
        return false;
    if (! temporary.overwriteTargetFileWithTemporary())
    {
        error = "the target cannot be replaced";
        return false;
    }
    return true;
}
