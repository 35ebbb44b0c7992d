/*
 * Shows the borrowed editor in a window that takes the editor's own size, then embeds the browser
 * window; the destructor parks that window first, removes the editor from this one and marks it
 * detached last.
 */
#include "QMAudioEditorWrapper.h"

#include "PageWindowEmbedding.h"
#include "QMAudioEditor.h"
#include "QMAudioProcessor.h"

QMAudioEditorWrapper::QMAudioEditorWrapper (QMAudioEditor& shown)
    : juce::AudioProcessorEditor (shown.getProcessor()), editor (shown)
{
    addAndMakeVisible (editor);
    setSize (editor.getWidth(), editor.getHeight());
    editor.startWebViewTimer();
    embedding = std::make_unique<PageWindowEmbedding> (*this, editor);
}

QMAudioEditorWrapper::~QMAudioEditorWrapper()
{
    // The browser window is parked while this window still exists.
    embedding.reset();
    removeChildComponent (&editor);
    editor.setAttached (false);
}

void QMAudioEditorWrapper::resized() { editor.setBounds (getLocalBounds()); }
