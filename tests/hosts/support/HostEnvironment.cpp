// Every host test program runs its plug-ins with a fresh temporary HOME, so the plug-in's user
// folders are made for the run and never the real user's.

#include "TemporaryFolder.h"

#include <gtest/gtest.h>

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
