#pragma once

#include "QMModel.h"

#include "IBlock.h"

#include <memory>
#include <mutex>
#include <optional>
#include <string>

/** The model of one block of the engine: an effect of the amp's signal path, or one of the fixed
    stages of the bottom bar. It is bound to the engine's block, its core: parameter and on/off
    changes made on the model go to the core first, and parameter and on/off reads come from it.

    Attributes: "isActive" (bool; reads ask the core), "selected" (the text "true" or "false"),
    "id" (the type id as the amp data names it), "name", and "#<index>" per parameter (float;
    created by the first set, read from the core). The impulse-response loader adds "wavFileName",
    "wavSampleRate" and "wavBitDepth"; the tone-matching block "IsAudioRouting".

    Core ownership: a model that owns its core (ownsCore(), true for a plain block model) deletes
    it when another core replaces it and when the last holder lets go of it. The core is held
    through a shared holder, so a call that another thread makes into it keeps it alive until that
    call returns; the model's own lock guards only the holder, never a call into the core.

    Threads: any thread (the QMModel rules). A block whose core sits in an engine path is deleted
    only after the path has let go of it: the signal-path model removes it from the engine first. */
class BlockModel : public QMModel
{
public:
    static constexpr const char* kToneMatchingId = "zunt.toneMatching";
    static constexpr const char* kImpulseLoaderId = "zunt.IRLoader";
    static constexpr const char* kCabinetCombinerId = "zunt.CabAMCombine";

    /** Any thread: a new, reset model of the type id with a new engine block bound to it, owned by
        the caller; null, with a log line, when the effect library has no such type. A type id
        holding "eq" names its variant by a last character that the engine's id lacks: "zunt.eq2"
        makes a "zunt.eq" block and keeps "zunt.eq2" as its id. */
    static BlockModel* create (const std::string& typeId);

    /** "#" followed by the index in decimal. */
    static std::string paramKey (int index);

    BlockModel();
    ~BlockModel() override;

    AttributeMap defaults() const override;
    /** The "id" text. */
    std::string toString() const override;
    /** The defaults; the core binding is dropped (an owned core goes with its last holder). Meant
        for fresh models: a block still in an engine path is never reset. */
    void reset() override;
    /** Parameter keys and "isActive" ask the core; a parameter index outside the core's range logs
        and gives an empty value. */
    QMVariantPtr get (const std::string& path) override;
    /** The block entry of the amp data (parameters and the type's own members first, then
        "isActive", "selected", "id", "name"). */
    void deserializeJson (const Json::Value& json) override;
    Json::Value serializeToJson() override;
    /** Parameter keys and "isActive" reach the core before the value is stored and raised, so
        listeners see the engine already changed. */
    void applyChange (const std::string& key, QMVariantPtr oldValue, QMVariantPtr newValue, void* sender) override;

    /** Binds a core (null unbinds). The core bound before is deleted when this model owns its
        cores; binding the core already bound changes nothing and deletes nothing. */
    virtual void setCore (qm::zunt::IBlock* newCore);
    /** Binds one of the engine's own blocks, which this model never deletes whatever ownsCore()
        says (the bottom bar's hum reduction is a plain block model). */
    void bindEngineCore (qm::zunt::IBlock* engineCore) { bindCore (engineCore, false); }
    /** Whether setCore takes ownership: true here, false for the engine's fixed stages. */
    virtual bool ownsCore() const { return true; }
    /** The bound core, not owned by the caller; null when none. While another thread may rebind
        the model, use holdCore() instead. */
    qm::zunt::IBlock* getCore() const;
    /** The bound core, kept alive for as long as the caller holds it. */
    std::shared_ptr<qm::zunt::IBlock> holdCore() const;

    bool isActive();
    bool isSelected();
    /** "selected" := "true" / "false", with no sender. */
    void select();
    void unselect();

    /** 0 without a core. */
    int getNumParameters();
    /** The core's value; 0 for an index outside its range (and without a core). */
    float getParam (int index);
    /** Through the attribute "#<index>": the core takes the value, then the change is raised. */
    void setParam (int index, float value, void* sender);
    /** The core's text; empty without a core. */
    std::string getParameterText (int index);

    // Passed to the core unchanged; without a core: 0 or false. Sizes as the core counts them
    // (bytes at the effect interface, floats for the block's own stored captures).
    unsigned readDataSize (unsigned id);
    bool readData (unsigned id, void* destination, unsigned bytes);
    unsigned readChannelDataSize (unsigned id, int channel);
    bool readChannelData (unsigned id, void* destination, unsigned bytes, int channel);
    bool writeChannelData (unsigned id, const void* source, unsigned bytes, int channel);

protected:
    /** Binds a core with the ownership given. */
    void bindCore (qm::zunt::IBlock* newCore, bool owned);
    /** Drops the binding without ever deleting the core; true when the model owned it. */
    bool dropCoreWithoutDeleting();

private:
    /** The core's value of the parameter; none, with a log line, outside its range. */
    std::optional<float> coreParameter (int index);

    mutable std::mutex coreMutex;
    std::shared_ptr<qm::zunt::IBlock> core;
};
