// The usage records as the service receives them, over HTTP and over HTTPS.

#include "LoopbackServer.h"
#include "NetworkTestSupport.h"
#include "TestCertificate.h"
#include "UsageReportPoster.h"

#include "TemporaryFolder.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <gtest/gtest.h>

namespace
{
using nettest::LoopbackServer;
using nettest::Request;

UsageFacts fixedFacts()
{
    UsageFacts facts;
    facts.platform = "Linux";
    facts.moduleVersion = "1.4.2.2057";
    facts.osVersion = "Linux \"Debian\"";
    facts.computerName = "studio-pc";
    facts.daw = "ZUNT AMP";
    facts.cpuArchitecture = "64 bits";
    return facts;
}

struct Service
{
    explicit Service (bool overTls)
    {
        if (overTls)
            certificate.emplace (folder.path().string(), "service");
        server = std::make_unique<LoopbackServer> ([] (const Request&) { return nettest::Reply { 201, "{}" }; },
                                                   overTls ? certificate->certificatePath : "", overTls ? certificate->keyPath : "");
        settings = nettest::quickSettings (overTls ? certificate->certificatePath : "");
        settings.usageServiceUrl = server->baseUrl();
    }
    testsupport::TemporaryFolder folder;
    std::optional<nettest::TestCertificate> certificate;
    std::unique_ptr<LoopbackServer> server;
    NetworkSettings settings;
};

TEST (UsageReports, StartupRecordIsExactJsonInOrderWithTheServicesHeaders)
{
    struct Case
    {
        const char* label;
        bool overTls;
        juce::AudioProcessor::WrapperType wrapper;
        std::string body;
    };
    const Case cases[] {
        { "standalone over HTTPS: the computer name goes", true, juce::AudioProcessor::wrapperType_Standalone,
          R"({"Platform":"Linux","Zunt_Ver":"1.4.2.2057","OS_Ver":"Linux \"Debian\"","PC_Name":"studio-pc","DAW":"ZUNT AMP","CPU_Arch":"64 bits","Type":"Standalone"})" },
        { "VST3 over plain HTTP: the computer name stays home", false, juce::AudioProcessor::wrapperType_VST3,
          R"({"Platform":"Linux","Zunt_Ver":"1.4.2.2057","OS_Ver":"Linux \"Debian\"","DAW":"ZUNT AMP","CPU_Arch":"64 bits","Type":"VST3 Plug-in"})" },
        { "AAX over HTTPS", true, juce::AudioProcessor::wrapperType_AAX,
          R"({"Platform":"Linux","Zunt_Ver":"1.4.2.2057","OS_Ver":"Linux \"Debian\"","PC_Name":"studio-pc","DAW":"ZUNT AMP","CPU_Arch":"64 bits","Type":"AAX Plug-in"})" },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.label);
        Service service (c.overTls);
        UsageReportPoster (service.settings, fixedFacts()).postStartupReport (int32_t (c.wrapper));
        const auto requests = service.server->requests();
        ASSERT_EQ (requests.size(), 1u);
        const Request& request = requests[0];
        EXPECT_EQ (request.method, "POST");
        EXPECT_EQ (request.path, "/1/classes/Zunt");
        EXPECT_EQ (request.body, c.body);
        Json::Value parsed;
        EXPECT_TRUE (Json::Reader().parse (request.body, parsed));
        EXPECT_EQ (parsed["OS_Ver"].asString(), "Linux \"Debian\"");
        EXPECT_EQ (request.header ("X-Parse-Application-Id"), "Hb7wLm2XqT9zRc4VnP8kJd3FsY6gNa1EuW5oZi0t");
        EXPECT_EQ (request.header ("X-Parse-REST-API-Key"), "mF4sKq8YtB2vXe6NzL1cRw9HdP3jUg7AoT5yVb0i");
        EXPECT_EQ (request.header ("Content-Type"), "application/json; charset=utf-8");
        // The service's headers in their order: application id, key, content type.
        std::vector<std::string> names;
        for (const auto& line : request.headerLines)
            if (line.rfind ("X-Parse-", 0) == 0 || line.rfind ("Content-Type", 0) == 0)
                names.push_back (line.substr (0, line.find (':')));
        EXPECT_EQ (names, (std::vector<std::string> { "X-Parse-Application-Id", "X-Parse-REST-API-Key", "Content-Type" }));
    }
}

TEST (UsageReports, ImportAndAmpMatchingRecordsGoToTheirClasses)
{
    Service service (true);
    UsageReportPoster poster (service.settings, fixedFacts());
    poster.postImportReport();
    poster.postAmpMatchingRecord (UsageRecords::kAmpMatchingPath, UsageRecords::ampMatching (101));
    const auto requests = service.server->requests();
    ASSERT_EQ (requests.size(), 2u);
    EXPECT_EQ (requests[0].path, "/1/classes/Import_Preset");
    EXPECT_EQ (requests[0].body, R"({"Zunt_Ver":"1.4.2.2057","PC_Name":"studio-pc"})");
    EXPECT_EQ (requests[1].path, "/1/classes/AmpMatching");
    // JsonCpp's styled form: members sorted, three-space indent.
    EXPECT_EQ (requests[1].body, "{\n   \"ModeStage\" : \"Sample_Stage\",\n   \"Platform\" : \"Linux\"\n}\n");
}

TEST (UsageReports, AmpMatchingStagesNameTheirMode)
{
    struct Case
    {
        int stage;
        const char* mode; // null: not reported
    };
    const Case cases[] { { 50, "Setup_Stage" }, { 51, "Setup_Stage" }, { 100, "Sample_Stage" }, { 102, "Sample_Stage" },
                         { 200, "Sample_Stage" }, { 202, "Sample_Stage" }, { 301, "Match_Stage" }, { 0, nullptr },
                         { 52, nullptr },          { 103, nullptr },          { 300, nullptr } };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.stage);
        const Json::Value record = UsageRecords::ampMatching (c.stage);
        EXPECT_EQ (record.isNull(), c.mode == nullptr);
        if (c.mode != nullptr)
        {
            EXPECT_EQ (record["ModeStage"].asString(), c.mode);
        }
    }
}

TEST (UsageReports, AServiceThatDoesNotAnswerIsDroppedAtTheTimeOut)
{
    LoopbackServer server ([] (const Request&) {
        nettest::Reply reply;
        reply.stall = true;
        return reply;
    });
    NetworkSettings settings = nettest::quickSettings();
    settings.usageServiceUrl = server.baseUrl();
    settings.usageTimeout = nettest::kStallTimeout;
    UsageReportPoster poster (settings, fixedFacts());
    poster.postStartupReport (int32_t (juce::AudioProcessor::wrapperType_Standalone));
    poster.postImportReport();
    // Both reached the service and each post gave up at its time-out.
    EXPECT_EQ (server.requests().size(), 2u);
}
} // namespace
