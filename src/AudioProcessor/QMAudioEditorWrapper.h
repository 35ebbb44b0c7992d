#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <memory>

class QMAudioEditor;
class PageWindowEmbedding;

/** The window a host or the program owns for one showing of a processor's page: it borrows the
    processor's one editor, shows it while it lives and detaches it when it goes, so host
    automation is remembered until the next window. It moves the page host's browser window into
    its own native window for the showing and parks it again at the end.

    Message thread only. */
class QMAudioEditorWrapper : public juce::AudioProcessorEditor
{
public:
    explicit QMAudioEditorWrapper (QMAudioEditor& editor);
    ~QMAudioEditorWrapper() override;

    void resized() override;
    QMAudioEditor& getEditor() { return editor; }
    const PageWindowEmbedding& getEmbedding() const { return *embedding; }

private:
    QMAudioEditor& editor;
    std::unique_ptr<PageWindowEmbedding> embedding;
};
