#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

/** How every request of the program goes out: bounded in time, and TLS always verified. */
struct HttpSettings
{
    /** Time to establish the connection. */
    std::chrono::milliseconds connectTimeout { 5000 };
    /** Time for the whole transfer; every request has one. */
    std::chrono::milliseconds totalTimeout { 15000 };
    /** Certificates to trust instead of the system's (tests trust their own this way); empty:
        the system's store. */
    std::string caFile;
};

/** What one request ended with. A transfer that completed may still have failed at the server:
    isOk() looks at the status too. */
struct HttpResponse
{
    /** The transfer reached the end of a response, whatever its status. */
    bool completed = false;
    long status = 0;
    std::string body;
    /** Why the transfer failed (libcurl's text), or the status for a completed one that was not 2xx. */
    std::string error;

    bool isOk() const { return completed && status >= 200 && status < 300; }
};

/** One form field of a multipart POST: a text, or a file sent as a file part. */
struct HttpFormPart
{
    std::string name;
    std::string text;
    /** When not empty, the part is this file's content under the file name fileName. */
    std::string filePath;
    std::string fileName;
};

/** The program's HTTP client over libcurl. libcurl is initialised once per process and never
    cleaned up (a plug-in cannot know it is the last user). Redirects are followed, only http and
    https are spoken, peer and host verification stay on.

    Threads: any worker thread, never the audio thread nor the message thread (every call blocks
    for up to the settings' time-outs); one object may serve several threads at once. */
class http
{
public:
    explicit http (HttpSettings settings);

    /** Progress of a download: bytes expected (0 until known) and received so far; false ends
        the transfer (it then fails). */
    using Progress = std::function<bool (int64_t total, int64_t now)>;

    /** A GET whose body is kept; progress (when given) may end it early. */
    HttpResponse get (const std::string& url, const Progress& progress = {}) const;
    /** A POST of body; each header is a whole line "Name: value". */
    HttpResponse post (const std::string& url, const std::vector<std::string>& headers, const std::string& body) const;
    /** A multipart/form-data POST of the parts; progress (when given) may end it early. */
    HttpResponse postForm (const std::string& url, const std::vector<HttpFormPart>& parts, const Progress& progress = {}) const;
    /** A GET into the file at path (replaced); the body is not kept in the response. */
    HttpResponse download (const std::string& url, const std::string& path, const Progress& progress) const;

    const HttpSettings& getSettings() const { return settings; }

    /** Any thread: libcurl's one process-wide initialisation; every request calls it. */
    static void initialiseOnce();

    /** Any thread: text made safe as one part of an address (a query value or a path segment):
        everything but letters, digits and "-._~" percent-encoded, byte by byte. */
    static std::string percentEncoded (const std::string& text);

private:
    const HttpSettings settings;
};
