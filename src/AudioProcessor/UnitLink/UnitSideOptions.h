#pragma once

#include <chrono>
#include <memory>

class FirmwareDownloader;

/** The waits of the editor's side of the hardware unit, which tests shorten. */
struct UnitSideOptions
{
    /** The longest wait for the page's web view. */
    std::chrono::milliseconds webviewLimit { 30000 };
    /** The pause a status event keeps its thread after telling the page. */
    std::chrono::milliseconds afterStatus { 1000 };
    /** Where firmware images come from (none: HTTPS through the program's http client). */
    std::shared_ptr<FirmwareDownloader> firmwareDownloader;
};
