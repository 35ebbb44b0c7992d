#include "UsageReportPoster.h"

#include <algorithm>

UsageReportPoster::UsageReportPoster (NetworkSettings chosen, UsageFacts gathered)
    : settings (std::move (chosen)), facts (std::move (gathered))
{
}

UsageReportPoster::UsageReportPoster() : UsageReportPoster (NetworkSettings::current(), UsageFacts::ofThisProcess()) {}

std::vector<std::string> UsageReportPoster::headers() const
{
    return { "X-Parse-Application-Id: " + settings.usageApplicationId, "X-Parse-REST-API-Key: " + settings.usageRestKey,
             "Content-Type: application/json; charset=utf-8" };
}

std::string UsageReportPoster::addressOf (const std::string& path) const { return settings.usageServiceUrl + path; }

bool UsageReportPoster::sendsComputerName() const
{
    return juce::String (settings.usageServiceUrl).startsWithIgnoreCase ("https://");
}

void UsageReportPoster::postStartupReport (int32_t wrapperType)
{
    post (UsageRecords::kStartupPath, UsageRecords::startup (facts, wrapperType, sendsComputerName()), settings.usageTimeout);
}

void UsageReportPoster::postImportReport()
{
    post (UsageRecords::kImportPath, UsageRecords::import (facts, sendsComputerName()), settings.usageTimeout);
}

void UsageReportPoster::postAmpMatchingRecord (const std::string& address, const Json::Value& record)
{
    // This record has no time-out of its own: the general one still bounds it.
    post (address, Json::StyledWriter().write (record), settings.http.totalTimeout);
}

bool UsageReportPoster::post (const std::string& path, const std::string& body, std::chrono::milliseconds timeout) const
{
    HttpSettings bounded = settings.http;
    bounded.totalTimeout = std::min (bounded.totalTimeout, timeout);
    return http (bounded).post (addressOf (path), headers(), body).completed;
}
