#include "Http.h"

#include <cctype>

#include <curl/curl.h>

#include <cstdio>
#include <memory>
#include <mutex>

namespace
{
struct EasyDeleter
{
    void operator() (CURL* easy) const { curl_easy_cleanup (easy); }
};
struct ListDeleter
{
    void operator() (curl_slist* list) const { curl_slist_free_all (list); }
};
struct MimeDeleter
{
    void operator() (curl_mime* mime) const { curl_mime_free (mime); }
};
struct FileCloser
{
    void operator() (std::FILE* file) const { std::fclose (file); }
};

size_t appendToText (char* data, size_t size, size_t count, void* text)
{
    static_cast<std::string*> (text)->append (data, size * count);
    return size * count;
}

size_t appendToFile (char* data, size_t size, size_t count, void* file)
{
    return std::fwrite (data, size, count, static_cast<std::FILE*> (file)) * size;
}

int reportProgress (void* progress, curl_off_t total, curl_off_t now, curl_off_t, curl_off_t)
{
    const auto& report = *static_cast<const http::Progress*> (progress);
    return report && ! report (int64_t (total), int64_t (now)) ? 1 : 0;
}

/** progress sees the transfer and may end it; it must outlive the transfer. */
void watchProgress (CURL* easy, const http::Progress& progress)
{
    curl_easy_setopt (easy, CURLOPT_XFERINFOFUNCTION, reportProgress);
    curl_easy_setopt (easy, CURLOPT_XFERINFODATA, const_cast<http::Progress*> (&progress));
    curl_easy_setopt (easy, CURLOPT_NOPROGRESS, 0L);
}

/** A handle with everything every request shares: time-outs, verification, protocols. */
std::unique_ptr<CURL, EasyDeleter> makeEasy (const HttpSettings& settings, const std::string& url, char* errorBuffer)
{
    http::initialiseOnce();
    std::unique_ptr<CURL, EasyDeleter> easy (curl_easy_init());
    if (easy == nullptr)
        return easy;
    CURL* e = easy.get();
    curl_easy_setopt (e, CURLOPT_URL, url.c_str());
    curl_easy_setopt (e, CURLOPT_ERRORBUFFER, errorBuffer);
    // No signals: time-outs from several threads must not use SIGALRM.
    curl_easy_setopt (e, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt (e, CURLOPT_CONNECTTIMEOUT_MS, long (settings.connectTimeout.count()));
    curl_easy_setopt (e, CURLOPT_TIMEOUT_MS, long (settings.totalTimeout.count()));
    curl_easy_setopt (e, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt (e, CURLOPT_SSL_VERIFYHOST, 2L);
    if (! settings.caFile.empty())
        curl_easy_setopt (e, CURLOPT_CAINFO, settings.caFile.c_str());
    curl_easy_setopt (e, CURLOPT_PROTOCOLS_STR, "http,https");
    // A secure request never follows a redirect down to plain HTTP, where its body would be in clear.
    const bool secure = url.compare (0, 8, "https://") == 0;
    curl_easy_setopt (e, CURLOPT_REDIR_PROTOCOLS_STR, secure ? "https" : "http,https");
    curl_easy_setopt (e, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt (e, CURLOPT_MAXREDIRS, 5L);
    return easy;
}

HttpResponse perform (CURL* easy, const char* errorBuffer)
{
    HttpResponse response;
    const CURLcode code = curl_easy_perform (easy);
    if (code != CURLE_OK)
    {
        response.error = errorBuffer[0] != 0 ? errorBuffer : curl_easy_strerror (code);
        return response;
    }
    response.completed = true;
    curl_easy_getinfo (easy, CURLINFO_RESPONSE_CODE, &response.status);
    if (! response.isOk())
        response.error = "HTTP status " + std::to_string (response.status);
    return response;
}

HttpResponse noHandle()
{
    HttpResponse response;
    response.error = "no transfer handle";
    return response;
}

HttpResponse performIntoText (CURL* easy, const char* errorBuffer)
{
    std::string body;
    curl_easy_setopt (easy, CURLOPT_WRITEFUNCTION, appendToText);
    curl_easy_setopt (easy, CURLOPT_WRITEDATA, &body);
    HttpResponse response = perform (easy, errorBuffer);
    response.body = std::move (body);
    return response;
}
} // namespace

http::http (HttpSettings chosen) : settings (std::move (chosen)) {}

void http::initialiseOnce()
{
    static std::once_flag once;
    std::call_once (once, [] { curl_global_init (CURL_GLOBAL_ALL); });
}

HttpResponse http::get (const std::string& url, const Progress& progress) const
{
    char errorBuffer[CURL_ERROR_SIZE] {};
    const auto easy = makeEasy (settings, url, errorBuffer);
    if (easy == nullptr)
        return noHandle();
    if (progress)
        watchProgress (easy.get(), progress);
    return performIntoText (easy.get(), errorBuffer);
}

HttpResponse http::post (const std::string& url, const std::vector<std::string>& headers, const std::string& body) const
{
    char errorBuffer[CURL_ERROR_SIZE] {};
    const auto easy = makeEasy (settings, url, errorBuffer);
    if (easy == nullptr)
        return noHandle();
    curl_slist* list = nullptr;
    for (const auto& header : headers)
        list = curl_slist_append (list, header.c_str());
    const std::unique_ptr<curl_slist, ListDeleter> headerList (list);
    curl_easy_setopt (easy.get(), CURLOPT_HTTPHEADER, list);
    curl_easy_setopt (easy.get(), CURLOPT_POST, 1L);
    curl_easy_setopt (easy.get(), CURLOPT_POSTFIELDS, body.data());
    curl_easy_setopt (easy.get(), CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t (body.size()));
    return performIntoText (easy.get(), errorBuffer);
}

HttpResponse http::postForm (const std::string& url, const std::vector<HttpFormPart>& parts, const Progress& progress) const
{
    char errorBuffer[CURL_ERROR_SIZE] {};
    const auto easy = makeEasy (settings, url, errorBuffer);
    if (easy == nullptr)
        return noHandle();
    const std::unique_ptr<curl_mime, MimeDeleter> mime (curl_mime_init (easy.get()));
    for (const auto& part : parts)
    {
        curl_mimepart* field = curl_mime_addpart (mime.get());
        curl_mime_name (field, part.name.c_str());
        if (part.filePath.empty())
            curl_mime_data (field, part.text.data(), part.text.size());
        else
        {
            curl_mime_filedata (field, part.filePath.c_str());
            curl_mime_filename (field, part.fileName.c_str());
            curl_mime_type (field, "application/octet-stream");
        }
    }
    curl_easy_setopt (easy.get(), CURLOPT_MIMEPOST, mime.get());
    if (progress)
        watchProgress (easy.get(), progress);
    return performIntoText (easy.get(), errorBuffer);
}

HttpResponse http::download (const std::string& url, const std::string& path, const Progress& progress) const
{
    char errorBuffer[CURL_ERROR_SIZE] {};
    const auto easy = makeEasy (settings, url, errorBuffer);
    if (easy == nullptr)
        return noHandle();
    const std::unique_ptr<std::FILE, FileCloser> file (std::fopen (path.c_str(), "wb"));
    if (file == nullptr)
    {
        HttpResponse response;
        response.error = "cannot write " + path;
        return response;
    }
    // A server's error page is written too, but the status tells the caller it is no file.
    curl_easy_setopt (easy.get(), CURLOPT_WRITEFUNCTION, appendToFile);
    curl_easy_setopt (easy.get(), CURLOPT_WRITEDATA, file.get());
    watchProgress (easy.get(), progress);
    return perform (easy.get(), errorBuffer);
}

std::string http::percentEncoded (const std::string& text)
{
    static const char hex[] = "0123456789ABCDEF";
    std::string encoded;
    for (const unsigned char c : text)
    {
        if (std::isalnum (c) || c == '-' || c == '.' || c == '_' || c == '~')
            encoded += char (c);
        else
        {
            encoded += '%';
            encoded += hex[c >> 4];
            encoded += hex[c & 15];
        }
    }
    return encoded;
}
