// The program-wide setting of the editor tests: JUCE's message manager (this thread is the message
// thread), a temporary HOME and the build folder's shipped page set for the processor.

#include "ProgramTestEnvironment.h"

#include <gtest/gtest.h>

namespace
{
[[maybe_unused]] ::testing::Environment* const environment =
    ::testing::AddGlobalTestEnvironment (new testsupport::ProgramTestEnvironment (ZUNT_BUILD_INSTALL_FOLDER));
} // namespace
