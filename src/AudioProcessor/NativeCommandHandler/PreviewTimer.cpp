/*
 * Turns JUCE's repeating timer into a one-shot by stopping it after the action has run.
 */
#include "PreviewTimer.h"

PreviewTimer::PreviewTimer (std::function<void()> action, std::chrono::milliseconds pause)
    : endPreview (std::move (action)), period (pause)
{
}

void PreviewTimer::timerCallback()
{
    if (endPreview)
        endPreview();
    // One tick per start.
    stopTimer();
}
