#include "PageWindowEmbedding.h"

#include "Log.h"
#include "QMAudioEditor.h"
#include "X11Windows.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace
{
/** One embedding whose wrapper still exists: the editor and the windows whose focus it follows. */
struct Embedding
{
    QMAudioEditor* editor;
    std::vector<X11Windows::WindowId> windows;
};

/** Process-wide, message thread only: the embeddings in the order they happened, and the one
    focus watch that exists while there is any. */
std::vector<Embedding> gpEditList;
std::unique_ptr<X11Windows::FocusWatch> focusWatch;

juce::Component::FocusChangeType windowFocusCause()
{
    return static_cast<juce::Component::FocusChangeType> (PageWindowEmbedding::kWindowFocusCause);
}

void onWindowFocus (X11Windows::WindowId window, bool gained)
{
    // A copy: the editor's reaction may open or close a wrapper.
    const std::vector<Embedding> embeddings = gpEditList;
    for (const auto& embedding : embeddings)
    {
        if (std::find (embedding.windows.begin(), embedding.windows.end(), window) == embedding.windows.end())
            continue;
        if (gained)
            embedding.editor->focusGained (windowFocusCause());
        else
            embedding.editor->focusLost (windowFocusCause());
    }
}

void followFocus (QMAudioEditor* editor, std::uintptr_t nativeWindow)
{
    if (focusWatch == nullptr)
        focusWatch = std::make_unique<X11Windows::FocusWatch> (onWindowFocus);
    Embedding embedding { editor, { nativeWindow } };
    for (const auto ancestor : X11Windows::ancestorsOf (nativeWindow, 3))
        embedding.windows.push_back (ancestor);
    for (const auto window : embedding.windows)
        focusWatch->watch (window);
    gpEditList.push_back (embedding);
}

void stopFollowing (QMAudioEditor* editor)
{
    gpEditList.erase (std::remove_if (gpEditList.begin(), gpEditList.end(),
                                      [editor] (const Embedding& embedding) { return embedding.editor == editor; }),
                      gpEditList.end());
    if (focusWatch != nullptr && gpEditList.empty())
    {
        log (__FILE__, __LINE__, "Remove hook for check focus");
        focusWatch.reset();
    }
}
} // namespace

PageWindowEmbedding::PageWindowEmbedding (juce::Component& holderToUse, QMAudioEditor& shown)
    : holder (holderToUse), editor (shown)
{
    startTimer (1);
}

int PageWindowEmbedding::countFollowedEmbeddings() { return int (gpEditList.size()); }

void PageWindowEmbedding::timerCallback()
{
    stopTimer();
    auto* const peer = holder.getPeer();
    const auto window = peer != nullptr ? reinterpret_cast<std::uintptr_t> (peer->getNativeHandle()) : std::uintptr_t (0);
    if (window == 0)
    {
        // The host has not given the wrapper a window yet.
        startTimer (10);
        return;
    }
    editor.setHostParent (X11Windows::parentOf (window));
    followFocus (&editor, window);
    log (__FILE__, __LINE__, "gpEditList insert %lx hwnd %lx", static_cast<unsigned long> (reinterpret_cast<std::uintptr_t> (&editor)),
         static_cast<unsigned long> (editor.getHostParent()));
    nativeWindow = window;

    if (const auto parked = editor.getBrowserWindow(); parked != 0)
    {
        X11Windows::embed (parked, window);
        editor.setBrowserWindow (0);
        log (__FILE__, __LINE__, "QMAudioEditorWrapper add hcef %lx to class %lx", static_cast<unsigned long> (parked),
             static_cast<unsigned long> (reinterpret_cast<std::uintptr_t> (&holder)));
    }
    else
    {
        // First showing: the page host makes its window a child of this one when it starts (a
        // web view that exists already ignores the tick).
        log (__FILE__, __LINE__, "Start CEF view");
        editor.startWebViewTimer();
    }
    if (editor.getParentComponent() != &holder)
        holder.addAndMakeVisible (editor);
    editor.focusGained (windowFocusCause());
}

PageWindowEmbedding::~PageWindowEmbedding()
{
    log (__FILE__, __LINE__, "QMAudioEditorWrapper destructor %lx",
         static_cast<unsigned long> (reinterpret_cast<std::uintptr_t> (&holder)));
    stopTimer();
    editor.setHostParent (0);
    editor.focusLost (windowFocusCause());
    if (editor.getBrowserWindow() == 0 && nativeWindow != 0)
    {
        const auto browser = X11Windows::findDescendant (nativeWindow, kBrowserWindowClass);
        if (browser != 0)
        {
            X11Windows::park (browser);
            editor.setBrowserWindow (browser);
            log (__FILE__, __LINE__, "QMAudioEditorWrapper destructor hcef %lx", static_cast<unsigned long> (browser));
        }
    }
    stopFollowing (&editor);
}
