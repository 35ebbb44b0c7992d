#include "QMAudioEditorWrapper.h"

#include "QMAudioEditor.h"
#include "QMAudioProcessor.h"

QMAudioEditorWrapper::QMAudioEditorWrapper (QMAudioEditor& shown)
    : juce::AudioProcessorEditor (shown.getProcessor()), editor (shown)
{
    addAndMakeVisible (editor);
    setSize (editor.getWidth(), editor.getHeight());
    editor.startWebViewTimer();
}

QMAudioEditorWrapper::~QMAudioEditorWrapper()
{
    removeChildComponent (&editor);
    editor.setAttached (false);
}

void QMAudioEditorWrapper::resized() { editor.setBounds (getLocalBounds()); }
