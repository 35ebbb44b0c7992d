#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

class QMAudioEditor;

/** The window a host or the program owns for one showing of a processor's page: it borrows the
    processor's one editor, shows it while it lives and detaches it when it goes, so host
    automation is remembered until the next window.

    Message thread only. */
class QMAudioEditorWrapper : public juce::AudioProcessorEditor
{
public:
    explicit QMAudioEditorWrapper (QMAudioEditor& editor);
    ~QMAudioEditorWrapper() override;

    void resized() override;
    QMAudioEditor& getEditor() { return editor; }

private:
    QMAudioEditor& editor;
};
