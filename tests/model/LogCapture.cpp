#include "EngineModelSupport.h"

namespace modeltest
{
LogCapture& LogCapture::instance()
{
    // Added while the program starts, before any test runs a thread: the manager reads its writer
    // set without a lock afterwards.
    static LogCapture* capture = []
    {
        auto* writer = new LogCapture();
        getLogManager().addWriter (writer);
        return writer;
    }();
    return *capture;
}

namespace
{
[[maybe_unused]] const bool installed = (LogCapture::instance(), true);
} // namespace
} // namespace modeltest
