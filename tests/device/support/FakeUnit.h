#pragma once

// A stand-in for the hardware unit: a peer on its own thread behind a pair of MIDI ports, which
// decodes every message it is sent, keeps the unit's state and answers as the unit does, from its
// worker thread (as JUCE's MIDI input thread delivers). Faults can be injected into its answers.

#include "CustomEntries.h"
#include "FirmwareDialogue.h"
#include "HwPresetBuffer.h"
#include "MidiPorts.h"

#include <array>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace qm::device::testing
{
/** A firmware record with a recognisable pattern: byte i holds 3i + 1 (version 25.28.31.34). */
inline FirmwareInfo sampleFirmwareInfo()
{
    FirmwareInfo info;
    for (int i = 0; i < FirmwareInfo::kSize; ++i)
        info.bytes[std::size_t (i)] = uint8_t (i * 3 + 1);
    return info;
}

/** Everything the unit holds, as it comes from the factory. Tests read and change it through
    FakeUnit::withState. */
struct FakeUnitState
{
    static constexpr int kPresetCount = 25;

    /** Position type x 5 + model; a position of type 5 (the amp being edited) goes to editBuffer. */
    std::array<HwPresetBuffer, kPresetCount> presets {};
    HwPresetBuffer editBuffer;
    std::vector<CustomCCEntry> ccTable;
    std::vector<CustomPCEntry> pcTable;
    std::vector<CustomSwitchKnobEntry> switchKnobTable;
    std::string name = "W4 Head";
    std::string serialNumber = "ZH4-000123";
    std::string bleSsid;
    std::array<uint8_t, 8> unitId { 0x01, 0x23, 0x45, 0x67, 0x89, 0xAB, 0xCD, 0xEF };
    /** (block code, parameter index) -> value. */
    std::map<std::pair<int, int>, float> parameters;
    std::map<int, uint8_t> blockOn;
    std::map<int, uint8_t> switches { { 10, 1 } };
    std::vector<int> blockOrder { 0, 4, 8, 12, 16 };
    std::array<float, 3> realtime { -12.5f, -6.0f, 0.25f };
    uint8_t slotType = 0;
    uint8_t slotModel = 0;
    uint8_t outputLevel = 0;
    uint8_t unitByte = 7;
    std::array<int32_t, 2> unitPair { 3, -4 };
    int32_t unitWord = 1234;
    std::array<uint8_t, 4> unitQuad {};
    std::map<int32_t, std::vector<uint8_t>> dataBlocks;
    uint8_t firmwareStatus = firmware::kStatusApplication;
    FirmwareInfo firmwareInfo = sampleFirmwareInfo();
    std::vector<uint8_t> flash;
    int factoryResets = 0;
    int storedPositionCalls = 0;
};

/** What can go wrong with the unit's answer to one request. */
enum class Fault
{
    dropReply,
    lateReply,
    corruptFrame,
    wrongClass,
    wrongCommand,
    /** The reply frame is longer than a frame buffer (1024 bytes); a firmware reply longer than 512. */
    oversizeFrame,
    /** The frame fits its buffer, its payload does not fit a payload buffer (768 bytes). */
    oversizePayload,
    /** Firmware only: the block is not written and the reply says so. */
    refuseFlashBlock,
    /** Preset download only: the first chunk names another model. */
    badChunkPosition,
    /** Preset download only: the second chunk carries index 2. */
    badChunkOrder,
    /** Preset download only: the last chunk's byte sum is one off. */
    badChunkSum,
    /** Preset download only: one more chunk of a whole chunk size follows, past the record's end. */
    chunkPastRecord,
    /** Preset download only: the last chunk's length byte counts two bytes more than it carries. */
    chunkLengthOverrun,
    /** The reply's payload lacks its last byte. */
    truncatePayload,
    /** The unit goes away instead of answering: its ports vanish and sends to it fail. */
    disconnect,
    /** The reply is sent twice. */
    repeatReply,
};

class FakeUnit
{
public:
    /** serial tells the ports of several units apart. */
    explicit FakeUnit (int serial = 1);
    ~FakeUnit();
    FakeUnit (const FakeUnit&) = delete;
    FakeUnit& operator= (const FakeUnit&) = delete;

    /** The ports as the host lists them: the unit's output is the host's input. */
    MidiPortInfo hostInputPort() const;
    MidiPortInfo hostOutputPort() const;
    bool isConnected() const;

    /** Any thread: runs f on the unit's state under its lock. */
    template <typename Function>
    auto withState (Function&& f)
    {
        std::lock_guard<std::mutex> lock (stateLock);
        return f (state);
    }

    /** Arms one fault for the answer to a later request: after `pass` requests that it applies
        to have been answered normally. Faults are taken in the order they were armed. */
    void injectFault (Fault fault, int pass = 0);
    void setLateReplyMs (int milliseconds);
    /** Record bytes per chunk of a preset download (128 unless set). */
    void setDownloadChunkSize (int bytes);

    /** Messages the unit sends on its own, from its worker thread. */
    void sendControlChange (int midiChannel, int controller, int value);
    void sendProgramChange (int midiChannel, int program);
    /** A class-18 frame on the given channel (64 or more): i32 kind, u8 value. */
    void sendNotification (int channel, int32_t kind, uint8_t value);
    void sendRaw (std::vector<uint8_t> bytes);

    /** Every message the unit was sent, in order, once it has handled it. */
    std::vector<std::vector<uint8_t>> received() const;
    /** Blocks until the unit has handled at least count messages; false after a generous bound. */
    bool waitForHandled (std::size_t count) const;
    /** Blocks until the unit has delivered at least count messages to its host; false likewise. */
    bool waitForDelivered (std::size_t count) const;
    std::size_t delivered() const;
    /** Input ports of the host that are open on this unit. */
    int openInputs() const;

    /** The ports vanish: listings leave them out, sends fail, open inputs get nothing more. */
    void disconnect();

    // The port provider's side.
    int addInput (MidiInputHandler handler);
    void startInput (int token, bool started);
    void removeInput (int token);
    /** The host's output port sends one message to the unit; false when the unit is gone. */
    bool receiveFromHost (const uint8_t* bytes, int length);

private:
    struct Job
    {
        bool fromHost;
        std::vector<uint8_t> bytes;
    };
    struct Input
    {
        int token;
        MidiInputHandler handler;
        bool started;
    };
    struct PendingFault
    {
        Fault fault;
        int pass;
    };
    struct Upload
    {
        int count = 0;
        int next = 0;
        int model = 0;
        int type = 0;
        HwPresetBuffer record;
    };
    using Message = std::vector<uint8_t>;

    void workerLoop();
    void handle (const Message& request);
    struct FrameRequest
    {
        int channel;
        uint8_t command;
        const uint8_t* payload;
        int length;
    };
    std::vector<Message> answerFrame (const Message& request, std::optional<Fault>& fault);
    std::vector<Message> answerSet (const FrameRequest& request);
    std::vector<Message> answerGet (const FrameRequest& request, std::optional<Fault>& fault);
    std::vector<Message> answerFirmware (const Message& request, std::optional<Fault>& fault);
    /** Writes the entries of a CC, PC or switch/knob table request over those with the same keys. */
    bool mergeTable (uint8_t command, const uint8_t* payload, int length);
    std::vector<Message> answerPresetChunk (int channel, const uint8_t* payload, int length);
    std::vector<Message> downloadPreset (int channel, int model, int type, std::optional<Fault> chunkFault);
    std::optional<Fault> takeFault (bool isFirmware, bool isDownload, bool isFlashWrite);
    void applyFault (Fault fault, std::vector<Message>& replies, bool isFirmware);
    void deliver (const Message& message);
    void enqueue (Job job);
    HwPresetBuffer* presetAt (int model, int type);

    const int serial;
    mutable std::mutex stateLock;
    FakeUnitState state;
    std::map<int, Upload> uploads;
    std::deque<PendingFault> faults;
    int lateReplyMs = 0;
    int chunkSize = 128;
    bool connected = true;

    mutable std::mutex deliveryLock; // held while a handler runs, so removing an input waits for it
    std::vector<Input> inputs;
    int nextToken = 1;

    mutable std::mutex jobLock;
    mutable std::condition_variable jobsChanged;
    std::deque<Job> jobs;
    std::vector<Message> handled;
    std::size_t deliveredCount = 0;
    bool stopping = false;
    std::thread worker;
};

/** The system's MIDI ports with fake units plugged in: each unit shows one input and one output
    whose names carry the model code "W4". */
class FakeMidiPortProvider final : public MidiPortProvider
{
public:
    void plugIn (FakeUnit& unit);
    /** The unit's ports leave the listings; it can be plugged in again. */
    void unplug (FakeUnit& unit);
    /** Extra ports that lead nowhere, as other MIDI gear on the system would show. */
    void addForeignPorts (std::string name);
    /** An extra output without an input, which moves the units' outputs one place on. */
    void addForeignOutput (std::string name);
    /** While set, outputs are listed but refuse to open, as a port taken by another program does. */
    void refuseOutputs (bool refuse);
    /** The thread of every open call, inputs and outputs, in order. */
    std::vector<std::thread::id> openingThreads();

    std::vector<MidiPortInfo> listInputs() override;
    std::vector<MidiPortInfo> listOutputs() override;
    std::unique_ptr<MidiInputPort> openInput (const std::string& identifier, MidiInputHandler handler) override;
    std::unique_ptr<MidiOutputPort> openOutput (const std::string& identifier) override;

private:
    std::mutex lock;
    std::vector<FakeUnit*> units;
    std::vector<std::string> foreignPorts;
    std::vector<std::string> foreignOutputs;
    bool outputsRefused = false;
    std::vector<std::thread::id> openers;
};
} // namespace qm::device::testing
