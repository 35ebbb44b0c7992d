/*
 * Steers one browser page through DevTools commands and turns its events into calls on the
 * listener. open attaches to the page, stores the session id and switches on the interception; it
 * has to come first, since events are dropped until that id is known. After that, handleEvent
 * passes paused native requests to the listener, and the answer comes back through fulfil,
 * answerPreflight or fail with the same request id. Methods that wait for a reply must stay off
 * the reader thread; those that post return at once.
 */
#include "BrowserPage.h"

#include "ChromiumProcess.h"
#include "NativeUrl.h"

extern "C"
{
#include <b64/cdecode.h>
#include <b64/cencode.h>
}
#include <glog/logging.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <thread>

namespace
{
// Limit for one waiting command, separate from the timeout given to open: that one bounds only the
// search for a page, and the attach and enable commands after it may take up to 10 s more each.
constexpr std::chrono::milliseconds kCommandTimeout { 10000 };

std::string base64Encode (const std::string& bytes)
{
    // Three bytes become four characters, plus padding and line breaks, so this is ample: 300
    // bytes give 400 characters and a few breaks in a buffer of 608. The extra 8 covers very short
    // input, where one byte already needs four characters and a line end.
    std::string encoded (bytes.size() * 2 + 8, '\0');
    base64_encodestate state;
    base64_init_encodestate (&state);
    int length = base64_encode_block (bytes.data(), int (bytes.size()), encoded.data(), &state);
    length += base64_encode_blockend (encoded.data() + length, &state);
    encoded.resize (std::size_t (length));
    // The encoder breaks its lines; the protocol wants one unbroken text.
    encoded.erase (std::remove (encoded.begin(), encoded.end(), '\n'), encoded.end());
    return encoded;
}

std::string base64Decode (const std::string& text)
{
    std::string bytes (text.size(), '\0');
    base64_decodestate state;
    base64_init_decodestate (&state);
    const int length = base64_decode_block (text.data(), int (text.size()), bytes.data(), &state);
    // Decoded bytes are fewer than the characters they come from, so the buffer is cut to the real
    // length: 8 characters without padding give 6 bytes.
    bytes.resize (std::size_t (std::max (length, 0)));
    return bytes;
}

Json::Value header (const char* name, const char* value)
{
    Json::Value entry;
    entry["name"] = name;
    entry["value"] = value;
    return entry;
}

/** Logs a failed reply of a command that nobody waits for. */
DevToolsPipe::ReplyHandler logFailure (std::string what)
{
    // A script that throws still gets a normal reply, with exceptionDetails inside its result, so
    // looking for an error alone would miss it.
    return [what = std::move (what)] (const Json::Value& reply) {
        if (reply.isMember ("error"))
            LOG (WARNING) << what << " failed: " << reply["error"]["message"].asString();
        else if (reply["result"].isMember ("exceptionDetails"))
            LOG (WARNING) << what << " threw: " << reply["result"]["exceptionDetails"]["exception"]["description"].asString();
    };
}
} // namespace

BrowserPage::BrowserPage (DevToolsPipe& pipe, Listener& pageListener) : devTools (pipe), listener (pageListener) {}

void BrowserPage::open (std::chrono::milliseconds timeout)
{
    const std::string targetId = findPageTarget (timeout);

    Json::Value attach;
    attach["targetId"] = targetId;
    attach["flatten"] = true;
    const std::string id = devTools.call ("Target.attachToTarget", attach, {}, kCommandTimeout)["sessionId"].asString();
    {
        // Stored before Fetch.enable, since handleEvent on the reader thread compares against it
        // and would drop a request that paused before the id was known.
        const std::lock_guard<std::mutex> lock (sessionLock);
        sessionId = id;
    }

    Json::Value pattern;
    pattern["urlPattern"] = std::string (kNativeUrlPrefix) + "*";
    // Pauses a request before it is sent, so no server has to exist behind the native address.
    pattern["requestStage"] = "Request";
    Json::Value fetch;
    fetch["patterns"].append (pattern);
    devTools.call ("Fetch.enable", fetch, id, kCommandTimeout);
    devTools.call ("Page.enable", {}, id, kCommandTimeout);
    LOG (INFO) << "attached to page " << targetId;
}

std::string BrowserPage::findPageTarget (std::chrono::milliseconds timeout)
{
    // The browser opens its page while starting; it may not be listed at the very first ask.
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    for (;;)
    {
        const Json::Value targets = devTools.call ("Target.getTargets", {}, {}, kCommandTimeout)["targetInfos"];
        for (const auto& target : targets)
            if (target["type"].asString() == "page")
                return target["targetId"].asString();

        // Tested after the ask, so even a timeout of zero looks for the page once.
        if (std::chrono::steady_clock::now() >= deadline)
            throw DevToolsError ("the browser shows no page");
        std::this_thread::sleep_for (std::chrono::milliseconds (50));
    }
}

std::string BrowserPage::session() const
{
    const std::lock_guard<std::mutex> lock (sessionLock);
    return sessionId;
}

void BrowserPage::setViewportSize (int width, int height)
{
    Json::Value params;
    params["width"] = width;
    params["height"] = height;
    // One layout pixel is one picture pixel, so a viewport of 860 by 630 gives a screenshot of
    // that size.
    params["deviceScaleFactor"] = 1;
    params["mobile"] = false;
    devTools.call ("Emulation.setDeviceMetricsOverride", params, session(), kCommandTimeout);
}

void BrowserPage::captureScreenshot (const std::string& path)
{
    Json::Value params;
    params["format"] = "png";
    // The handler runs on the reader thread after this method has returned, hence the copy of
    // path.
    devTools.post ("Page.captureScreenshot", params, session(), [path] (const Json::Value& reply) {
        if (reply.isMember ("error"))
        {
            LOG (WARNING) << "a screenshot failed: " << reply["error"]["message"].asString();
            return;
        }
        const std::string partial = path + ".part";
        {
            // This block closes the file, and so flushes it, before the rename; without it, path
            // could briefly show a picture cut short.
            std::ofstream file (partial, std::ios::binary | std::ios::trunc);
            file << base64Decode (reply["result"]["data"].asString());
            if (! file)
            {
                LOG (WARNING) << "a screenshot could not be written to " << partial;
                return;
            }
        }
        if (std::rename (partial.c_str(), path.c_str()) != 0)
            LOG (WARNING) << "a screenshot could not be placed at " << path;
    });
}

void BrowserPage::navigate (const std::string& url)
{
    Json::Value params;
    params["url"] = url;
    devTools.post ("Page.navigate", params, session(), logFailure ("loading " + url));
}

void BrowserPage::runScript (const std::string& script)
{
    Json::Value params;
    params["expression"] = script;
    devTools.post ("Runtime.evaluate", params, session(), logFailure ("a script"));
}

void BrowserPage::fulfil (const std::string& requestId, const std::string& body)
{
    respond (requestId, 200, body);
}

void BrowserPage::answerPreflight (const std::string& requestId)
{
    respond (requestId, 204, {});
}

void BrowserPage::respond (const std::string& requestId, int status, const std::string& body)
{
    Json::Value params;
    params["requestId"] = requestId;
    params["responseCode"] = status;
    Json::Value& headers = params["responseHeaders"];
    headers.append (header ("Content-Type", "text/x-json"));
    headers.append (header ("Cache-Control", "no-store"));
    // A page loaded from a file has the origin "null"; without these it could not read the reply.
    headers.append (header ("Access-Control-Allow-Origin", "*"));
    headers.append (header ("Access-Control-Allow-Methods", "GET, POST, OPTIONS"));
    headers.append (header ("Access-Control-Allow-Headers", "*"));
    // The protocol carries the body as base64 inside the JSON command.
    params["body"] = base64Encode (body);
    devTools.post ("Fetch.fulfillRequest", params, session(), logFailure ("a native reply"));
}

// A paused request hangs in the page until it is answered, so a call that cannot be carried has to
// end here.
void BrowserPage::fail (const std::string& requestId)
{
    Json::Value params;
    params["requestId"] = requestId;
    params["errorReason"] = "Failed";
    devTools.post ("Fetch.failRequest", params, session(), logFailure ("refusing a native call"));
}

void BrowserPage::closeBrowser()
{
    // Sent without a session id because it addresses the browser, not the page.
    devTools.post ("Browser.close", {}, {});
}

void BrowserPage::handleEvent (const std::string& method, const Json::Value& params, const std::string& eventSession)
{
    // The empty test is needed besides the comparison: before open has attached, session() is
    // empty too and would match events that carry no session.
    if (eventSession.empty() || eventSession != session())
        return;

    if (method == "Fetch.requestPaused")
    {
        listener.onNativeRequest (params["requestId"].asString(), params["request"]["url"].asString(),
                                  params["request"]["method"].asString());
    }
    else if (method == "Page.frameNavigated")
    {
        // The load event has no address, so the main frame's is remembered here for it. Frames
        // inside the page have a parentId and must not overwrite it.
        const Json::Value& frame = params["frame"];
        if (! frame.isMember ("parentId"))
            mainFrameUrl = frame["url"].asString();
    }
    else if (method == "Page.loadEventFired")
    {
        // The blank page the browser starts on is not the program's page.
        if (! mainFrameUrl.empty() && mainFrameUrl != "about:blank" && mainFrameUrl != ChromiumProcess::kStartPage)
            listener.onMainFrameLoaded (mainFrameUrl);
    }
    else if (method == "Inspector.targetCrashed")
    {
        LOG (ERROR) << "the page's renderer crashed";
    }
}
