// The program-wide setting of the processor tests: JUCE's message manager, a temporary HOME and
// the build folder's shipped page set.

#include "ProgramTestEnvironment.h"

#include <gtest/gtest.h>

namespace
{
[[maybe_unused]] ::testing::Environment* const environment =
    ::testing::AddGlobalTestEnvironment (new testsupport::ProgramTestEnvironment (ZUNT_BUILD_INSTALL_FOLDER));
} // namespace
