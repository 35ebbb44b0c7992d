// The HTTP layer against loopback servers: statuses, TLS trust, time-outs and multipart forms.

#include "Http.h"
#include "LoopbackServer.h"
#include "NetworkTestSupport.h"
#include "TestCertificate.h"

#include "TemporaryFolder.h"

#include <gtest/gtest.h>

namespace
{
using namespace std::chrono_literals;
using nettest::LoopbackServer;
using nettest::Reply;
using nettest::Request;

Reply answer (int status, const std::string& body) { return Reply { status, body, "text/plain" }; }

// The same server is asked three times and only the client's trust changes, so a different result
// can come only from the certificate check.
TEST (Http, TrustsOnlyTheCertificateItWasGiven)
{
    testsupport::TemporaryFolder folder;
    const nettest::TestCertificate served (folder.path().string(), "served");
    const nettest::TestCertificate other (folder.path().string(), "other");
    LoopbackServer server ([] (const Request&) { return answer (200, "hello"); }, served.certificatePath, served.keyPath);
    struct Case
    {
        const char* label;
        std::string caFile;
        // Also decides the expected body and error: a request that completes has "hello" and no
        // error text, a refused one has an empty body and some error text.
        bool completes;
    };
    const Case cases[] {
        { "the served certificate trusted", served.certificatePath, true },
        { "another certificate trusted", other.certificatePath, false },
        { "only the system's store", "", false },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.label);
        const HttpResponse response = http (nettest::loopbackHttp (c.caFile)).get (server.baseUrl() + "/x");
        EXPECT_EQ (response.completed, c.completes);
        EXPECT_EQ (response.body, c.completes ? "hello" : "");
        EXPECT_EQ (response.error.empty(), c.completes) << response.error;
    }
    // The refused handshakes never reached a request.
    EXPECT_EQ (server.requests().size(), 1u);
}

// Each case starts its own redirecting origin in front of one of two long-lived targets, which
// covers the four pairings of http and https.
TEST (Http, RedirectsAreFollowedButNeverFromHttpsDownToHttp)
{
    testsupport::TemporaryFolder folder;
    const nettest::TestCertificate certificate (folder.path().string(), "served");
    LoopbackServer plainTarget ([] (const Request&) { return answer (200, "plain target"); });
    LoopbackServer secureTarget ([] (const Request&) { return answer (200, "secure target"); }, certificate.certificatePath,
                                 certificate.keyPath);
    struct Case
    {
        const char* label;
        bool fromSecure;
        // Two cases share each target, so its request list grows from case to case.
        LoopbackServer& target;
        const char* body; // null: refused
    };
    const Case cases[] {
        { "http to http", false, plainTarget, "plain target" },
        { "http to https", false, secureTarget, "secure target" },
        { "https to https", true, secureTarget, "secure target" },
        { "https to http", true, plainTarget, nullptr },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.label);
        // Captures the case by reference, which holds because the origin server that calls it ends
        // with the same loop turn.
        const auto redirect = [&] (const Request&) {
            Reply reply (302, "");
            reply.headers = { "Location: " + c.target.baseUrl() + "/moved" };
            return reply;
        };
        // Empty paths start the origin without TLS, for the two cases that begin on http.
        LoopbackServer origin (redirect, c.fromSecure ? certificate.certificatePath : "", c.fromSecure ? certificate.keyPath : "");
        // Taken before the request because the target may already hold one from an earlier case:
        // plainTarget has one when the last case starts, and must still have one after it.
        const size_t before = c.target.requests().size();
        // The certificate is trusted in every case, so the refusal of https to http cannot be a
        // failed handshake in disguise.
        const HttpResponse response = http (nettest::loopbackHttp (certificate.certificatePath)).get (origin.baseUrl() + "/");
        EXPECT_EQ (response.isOk(), c.body != nullptr) << response.error;
        EXPECT_EQ (response.body, c.body != nullptr ? c.body : "");
        // Checks that a refused redirect is stopped before the target is contacted, not merely
        // that its body is dropped.
        EXPECT_EQ (c.target.requests().size(), before + (c.body != nullptr ? 1 : 0));
    }
}

// Keeps two answers apart: completed says that a response arrived, isOk() that its status was also
// a success. A 404 is completed, not ok, and has the error "HTTP status 404".
TEST (Http, AnErrorStatusCompletesButIsNotOk)
{
    struct Case
    {
        int status;
        bool ok;
    };
    for (const Case c : { Case { 200, true }, Case { 204, true }, Case { 404, false }, Case { 500, false } })
    {
        SCOPED_TRACE (c.status);
        LoopbackServer server ([&] (const Request&) { return answer (c.status, "page"); });
        const HttpResponse response = http (nettest::loopbackHttp()).get (server.baseUrl() + "/");
        EXPECT_TRUE (response.completed);
        EXPECT_EQ (response.status, c.status);
        EXPECT_EQ (response.isOk(), c.ok);
        EXPECT_EQ (response.error, c.ok ? "" : "HTTP status " + std::to_string (c.status));
    }
}

TEST (Http, AStalledServerEndsAtTheTotalTimeOut)
{
    LoopbackServer server ([] (const Request&) {
        Reply reply;
        reply.stall = true;
        return reply;
    });
    // The limits are written out here so the test does not depend on the shared loopback settings.
    // 300 ms is the one that has to end the request; 10000 ms is too far off to be reached first.
    const HttpResponse response = http (HttpSettings { 10000ms, 300ms, {} }).get (server.baseUrl() + "/slow");
    EXPECT_FALSE (response.completed);
    // Leaves out the first letter so that both "Timed out" and "timed out" match.
    EXPECT_NE (response.error.find ("imed out"), std::string::npos) << response.error;
}

TEST (Http, AnUnreachableServerFailsWithATextAndNoStatus)
{
    int port = 0;
    {
        // Runs only to obtain a port number that was free a moment ago. The server stops at the
        // end of this block, so the request below finds nobody listening there.
        LoopbackServer closed ([] (const Request&) { return answer (200, ""); });
        port = std::stoi (closed.baseUrl().substr (closed.baseUrl().rfind (':') + 1));
    }
    const HttpResponse response = http (nettest::loopbackHttp()).get ("http://127.0.0.1:" + std::to_string (port) + "/");
    EXPECT_FALSE (response.completed);
    // Zero marks that no response came, which tells this failure from an error status sent by a
    // server.
    EXPECT_EQ (response.status, 0);
    EXPECT_FALSE (response.error.empty());
}

TEST (Http, PostsHeadersAndBodyAsGiven)
{
    // Answers 201 rather than 200, so the test also shows that isOk() accepts another success
    // status.
    LoopbackServer server ([] (const Request&) { return answer (201, "{}"); });
    const HttpResponse response
        = http (nettest::loopbackHttp()).post (server.baseUrl() + "/a/b", { "X-One: 1", "X-Two: two words" }, "{\"k\":\"v\"}");
    EXPECT_TRUE (response.isOk());
    // Must stop the test on failure, since the next line reads the first element.
    ASSERT_EQ (server.requests().size(), 1u);
    const Request request = server.requests()[0];
    EXPECT_EQ (request.method, "POST");
    EXPECT_EQ (request.path, "/a/b");
    EXPECT_EQ (request.header ("X-One"), "1");
    EXPECT_EQ (request.header ("X-Two"), "two words");
    EXPECT_EQ (request.body, "{\"k\":\"v\"}");
}
} // namespace
