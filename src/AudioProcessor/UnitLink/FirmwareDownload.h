#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

/** Fetches a firmware image the page names. Threads: any; one download per call. */
class FirmwareDownloader
{
public:
    virtual ~FirmwareDownloader() = default;
    /** The image's bytes; none when the transfer did not end in success. */
    virtual std::optional<std::vector<uint8_t>> download (const std::string& url) = 0;
};

/** The download over HTTPS through the program's http client: certificates and host names
    verified, https only (for redirects too), bounded connect and transfer times and a size cap. */
class CurlFirmwareDownloader final : public FirmwareDownloader
{
public:
    struct Options
    {
        /** Trusted certificates (PEM); empty: the system's. */
        std::string caFile;
        long connectTimeoutSeconds = 15;
        long transferTimeoutSeconds = 300;
        /** Larger images are refused: the unit's flash is far smaller. */
        std::size_t maxBytes = 16u * 1024u * 1024u;
    };

    CurlFirmwareDownloader() = default;
    explicit CurlFirmwareDownloader (Options chosen) : options (std::move (chosen)) {}
    std::optional<std::vector<uint8_t>> download (const std::string& url) override;

private:
    Options options;
};
