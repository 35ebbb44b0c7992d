/*
 * Keeps JUCE initialised for the whole test run through a GoogleTest global environment and pumps
 * its message queue on request.
 */
#include "MessageLoop.h"

#include <juce_events/juce_events.h>

#include <gtest/gtest.h>

#include <memory>

namespace qm::device::testing
{
namespace
{
    class MessageLoopEnvironment : public ::testing::Environment
    {
    public:
        void SetUp() override { juce = std::make_unique<juce::ScopedJuceInitialiser_GUI>(); }
        void TearDown() override { juce.reset(); }

    private:
        std::unique_ptr<juce::ScopedJuceInitialiser_GUI> juce;
    };

    // GoogleTest takes ownership; registering during static initialisation lets SetUp run before
    // the first test, on the thread that runs them.
    [[maybe_unused]] ::testing::Environment* const environment
        = ::testing::AddGlobalTestEnvironment (new MessageLoopEnvironment);
} // namespace

void dispatchMessagesFor (std::chrono::milliseconds time)
{
    juce::MessageManager::getInstance()->runDispatchLoopUntil (int (time.count()));
}

bool isMessageThread() { return juce::MessageManager::getInstance()->isThisTheMessageThread(); }
} // namespace qm::device::testing
