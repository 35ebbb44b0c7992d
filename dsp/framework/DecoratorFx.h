#pragma once

#include "IFxCommon.h"

namespace DSPLib
{
/** Forwards every operation to an inner effect; subclasses override what they change.
    The inner effect is deleted with the decorator only after takeOwnership. */
class DecoratorFx : public IFxCommon
{
public:
    explicit DecoratorFx (IFxCommon* innerFx) : inner (innerFx) {}
    ~DecoratorFx() override;

    DecoratorFx (const DecoratorFx&) = delete;
    DecoratorFx& operator= (const DecoratorFx&) = delete;

    void takeOwnership() { ownsInner = true; }
    IFxCommon* getInner() const { return inner; }

    void setParameter (int32_t index, float value) override { inner->setParameter (index, value); }
    float getParameter (int32_t index) override { return inner->getParameter (index); }
    std::wstring getParameterText (int32_t index) override { return inner->getParameterText (index); }
    int32_t getNumParameters() override { return inner->getNumParameters(); }
    void reset() override { inner->reset(); }
    std::wstring getParameterName (int32_t index) override { return inner->getParameterName (index); }
    void updateSampleRate() override { inner->updateSampleRate(); }
    void setSampleRate (float rate) override { inner->setSampleRate (rate); }
    void process (ProcessBlock& block) override { inner->process (block); }
    void powerOn (bool on) override { inner->powerOn (on); }
    float getTempo() override { return inner->getTempo(); }
    void setTempo (float bpm) override { inner->setTempo (bpm); }
    // onTempoChanged keeps the empty body: the inner effect reacts inside its own setTempo.
    void getChannelMode (int32_t* mode) override { inner->getChannelMode (mode); }
    bool readData (int32_t id, void* destination, int32_t size) override { return inner->readData (id, destination, size); }
    int32_t readDataSize (int32_t id) override { return inner->readDataSize (id); }
    bool readLoadedData (int32_t id, void* destination, int32_t size) override { return inner->readLoadedData (id, destination, size); }
    int32_t loadedDataSize (int32_t id) override { return inner->loadedDataSize (id); }
    bool loadData (int32_t id, const void* source, int32_t size) override { return inner->loadData (id, source, size); }
    int32_t getLatencySamples() override { return inner->getLatencySamples(); }
    /** The inner effects exchange their state directly, so what the decorator hides travels too. */
    void copyStateFrom (IFxCommon& source) override
    {
        auto* decorator = dynamic_cast<DecoratorFx*> (&source);
        inner->copyStateFrom (decorator != nullptr ? *decorator->inner : source);
    }

private:
    IFxCommon* inner = nullptr;
    bool ownsInner = false;
};
} // namespace DSPLib
