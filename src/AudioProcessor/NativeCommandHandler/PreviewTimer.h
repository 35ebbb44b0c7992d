#pragma once

#include <juce_events/juce_events.h>

#include <chrono>
#include <functional>

/** Ends a preset preview: one tick after it is started, it runs the end action once and stops.

    Construction, destruction and the tick on the message thread; start and stop from any thread
    (JUCE's timer list has its own lock). */
class PreviewTimer : private juce::Timer
{
public:
    static constexpr std::chrono::milliseconds kDefaultPeriod { 180000 };

    /** endPreview runs on the message thread at the tick. */
    explicit PreviewTimer (std::function<void()> endPreview, std::chrono::milliseconds period = kDefaultPeriod);
    ~PreviewTimer() override { stopTimer(); }

    void start() { startTimer (int (period.count())); }
    void stop() { stopTimer(); }
    bool isRunning() const { return isTimerRunning(); }

private:
    void timerCallback() override;

    std::function<void()> endPreview;
    const std::chrono::milliseconds period;
};
