// Every host test program runs its plug-ins with a fresh temporary HOME, so the plug-in's user
// folders are made for the run and never the real user's. The plug-in libraries stay loaded for
// the whole run, as in most hosts: objects the libraries make once when they load live until the
// process ends, instead of being cut off (and reported as leaks) each time a host unloads them.

#include "TemporaryFolder.h"

#include <gtest/gtest.h>

#include <dlfcn.h>

#include <memory>

namespace
{
class HostEnvironment final : public ::testing::Environment
{
public:
    void SetUp() override
    {
        home = std::make_unique<testsupport::TemporaryFolder>();
        homeVariable = std::make_unique<testsupport::ScopedEnvironmentVariable> ("HOME", home->path().string());
        for (const char* library : { ZUNT_PLUGIN_FOLDER "/VST3/" ZUNT_PLUGIN_NAME ".vst3/Contents/x86_64-linux/" ZUNT_PLUGIN_NAME ".so",
                                     ZUNT_PLUGIN_FOLDER "/LV2/" ZUNT_PLUGIN_NAME ".lv2/" ZUNT_PLUGIN_NAME ".so",
                                     ZUNT_PLUGIN_FOLDER "/VST/" ZUNT_PLUGIN_NAME ".so" })
            ASSERT_NE (dlopen (library, RTLD_NOW | RTLD_NODELETE), nullptr) << dlerror();
    }

    void TearDown() override
    {
        homeVariable.reset();
        home.reset();
    }

private:
    std::unique_ptr<testsupport::TemporaryFolder> home;
    std::unique_ptr<testsupport::ScopedEnvironmentVariable> homeVariable;
};

[[maybe_unused]] ::testing::Environment* const environment = ::testing::AddGlobalTestEnvironment (new HostEnvironment);
} // namespace
