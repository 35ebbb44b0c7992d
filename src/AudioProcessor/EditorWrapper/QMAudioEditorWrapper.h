#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <cstdint>

class QMAudioEditor;

/** What a host (or the standalone window) gets each time it opens the processor's window: a thin
    editor that borrows the processor's one persistent QMAudioEditor, shows it, and moves the page
    host's browser window (another process's X11 window) into its own native window. When it
    goes, the browser window is unmapped and parked under the root window, so the page keeps
    running and the next wrapper shows it again at once: one page host per processor for good.

    While at least one wrapper shows an editor, the focus of the window that holds it (its native
    window, that window's parent and two further ancestors) is followed through the X server's
    focus events: gaining it and losing it reach the editor as focusGained / focusLost with
    cause 3.

    Threads: the message thread only (JUCE timers, component destruction, the event loop). */
class QMAudioEditorWrapper : public juce::AudioProcessorEditor, private juce::Timer
{
public:
    static constexpr const char* kBrowserWindowClass = "CefBrowserWindow";
    /** The focus cause of the window watch, which the editor tells from the others. */
    static constexpr int kWindowFocusCause = 3;

    explicit QMAudioEditorWrapper (juce::AudioProcessor& processor);
    ~QMAudioEditorWrapper() override;

    void paint (juce::Graphics&) override {}
    void resized() override {}

    /** Borrows the editor and checks for a native window 1 ms from now, then every 10 ms. */
    void setEditor (QMAudioEditor* editor);
    QMAudioEditor* getEditor() const { return editor; }
    /** The native window the browser window was embedded in (0 before). */
    std::uintptr_t getNativeWindow() const { return nativeWindow; }

    /** How many embeddings the focus watch follows now (process-wide). */
    static int countFollowedEmbeddings();

private:
    void timerCallback() override;

    QMAudioEditor* editor = nullptr;
    std::uintptr_t nativeWindow = 0;
};
