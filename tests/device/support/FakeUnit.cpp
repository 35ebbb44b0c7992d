/*
 * Plays a hardware unit on a worker thread of its own, fed by one queue that holds both messages
 * from the host and messages the unit sends unasked. The worker decodes a host message, changes or
 * reads the in-memory state, bends the answer by at most one injected fault and hands the replies
 * to the started inputs. The port provider at the end lists the connected units and opens ports
 * that forward straight into them. Three locks split the shared data: stateLock for state, faults
 * and connection, jobLock for the queue and counters, deliveryLock for the inputs. Units must
 * outlive their ports, which hold plain references.
 */
#include "FakeUnit.h"

#include "SysExFrame.h"
#include "UnitCommands.h"

#include <algorithm>
#include <chrono>
#include <cstring>

namespace qm::device::testing
{
namespace
{
    using Message = std::vector<uint8_t>;

    /** Long enough for any exchange of a test; only reached when something is broken. */
    constexpr auto kWaitBound = std::chrono::seconds (20);

    // The buffer is sized for the payload after 7-bit packing plus the frame bytes, then cut to
    // the length the builder reports.
    Message frame (int channel, uint8_t messageClass, uint8_t command, const Message& payload = {})
    {
        Message out (std::size_t (packedLength (int (payload.size())) + kFrameOverhead));
        const int length = buildSysExFrame (uint8_t (channel), messageClass, command, payload.data(),
                                            int (payload.size()), out.data(), int (out.size()));
        out.resize (std::size_t (length));
        return out;
    }

    // Unlike frame(), this packs nothing: the body goes out as given, so data that may have its
    // top bit set must be packed by the caller, as the firmware info answer does. The two extra
    // bytes reserved are the frame start and end.
    Message keywordMessage (std::string_view keyword, const Message& body)
    {
        Message out;
        out.reserve (keyword.size() + body.size() + 2);
        out.push_back (kFrameStart);
        for (const char c : keyword)
            out.push_back (uint8_t (c));
        for (const uint8_t b : body)
            out.push_back (b);
        out.push_back (kFrameEnd);
        return out;
    }

    // Builds a payload in one chained expression, with numbers written least significant byte
    // first whatever the byte order of the machine running the test.
    class PayloadWriter
    {
    public:
        PayloadWriter& u8 (uint8_t v)
        {
            bytes.push_back (v);
            return *this;
        }
        PayloadWriter& i32 (int32_t v)
        {
            // The value 0x01020304 becomes 04 03 02 01. Shifting it as unsigned keeps negative
            // values well defined.
            for (int shift = 0; shift < 32; shift += 8)
                bytes.push_back (uint8_t (uint32_t (v) >> shift));
            return *this;
        }
        PayloadWriter& f32 (float v)
        {
            // The bits of the float are copied unchanged, so 1.0f, which is 0x3F800000, is written
            // as 00 00 80 3F.
            int32_t raw;
            std::memcpy (&raw, &v, 4);
            return i32 (raw);
        }
        // Writes neither a length nor a terminator. The caller adds what its command needs: a
        // closing 0 for the device name, a leading i32 length for the serial number.
        PayloadWriter& text (const std::string& s)
        {
            bytes.insert (bytes.end(), s.begin(), s.end());
            return *this;
        }
        Message bytes;
    };

    // Replaces entries that have the same key and appends the others, so known entries keep their
    // place in the table. If the incoming list repeats a key, its last entry wins.
    template <typename Entry>
    void upsert (std::vector<Entry>& table, const std::vector<Entry>& entries)
    {
        for (const auto& entry : entries)
        {
            auto existing = std::find_if (table.begin(), table.end(), [&] (const Entry& e) { return e.sameKey (entry); });
            if (existing != table.end())
                *existing = entry;
            else
                table.push_back (entry);
        }
    }

    // Reserves four bytes plus a fixed wire size per entry, then trims to what the table writer
    // reports.
    template <typename Entry>
    Message tablePayload (const std::vector<Entry>& entries)
    {
        Message out (4 + entries.size() * Entry::kWireSize);
        out.resize (std::size_t (writeEntryTable (entries, out.data(), int (out.size()))));
        return out;
    }

    /** The entries whose keys the request lists (key size bytes each after i32 n); all for n = 0. */
    template <typename Entry, typename ReadKey>
    std::vector<Entry> selectByKeys (const std::vector<Entry>& table, RecordReader& keys, ReadKey readKey)
    {
        const uint32_t count = keys.u32();
        if (count == 0)
            return table;
        std::vector<Entry> selected;
        // The count comes from the request, so the loop also ends when the reader runs dry; a huge
        // count with few keys behind it stops early.
        for (uint32_t i = 0; i < count && keys.ok(); ++i)
        {
            const Entry key = readKey (keys);
            // Matches come out in the order of the request, not of the table. A key that is not in
            // the table is left out without an error, and a key asked for twice is returned twice.
            for (const auto& entry : table)
                if (entry.sameKey (key))
                    selected.push_back (entry);
        }
        return selected;
    }

    // These faults are built into the chunks by downloadPreset(), so they can strike only a preset
    // download.
    bool isChunkFault (Fault fault)
    {
        return fault == Fault::badChunkPosition || fault == Fault::badChunkOrder || fault == Fault::badChunkSum
               || fault == Fault::chunkPastRecord || fault == Fault::chunkLengthOverrun;
    }

    // These faults have to be known before the answer is built. The others change finished replies
    // or the connection afterwards, which is why handle() looks for a fault at two points.
    bool isGenerationFault (Fault fault)
    {
        return fault == Fault::refuseFlashBlock || isChunkFault (fault);
    }


    // Firmware messages are told apart by a keyword instead of a class and command. handle() asks
    // this first, so a match never reaches the ordinary frame path.
    bool isFirmwareRequest (const Message& m)
    {
        using namespace firmware;
        const int length = int (m.size());
        return ! m.empty() && m[0] == kFrameStart
               && (carriesKeyword (m.data(), length, kGetStatus) || carriesKeyword (m.data(), length, kSetStatus)
                   || carriesKeyword (m.data(), length, kGetInfo) || carriesKeyword (m.data(), length, kWriteFlash));
    }
} // namespace

FakeUnit::FakeUnit (int serial) : serial (serial)
{
    // The thread starts in the constructor body, when the members it uses are already built.
    worker = std::thread ([this] { workerLoop(); });
}

// Setting the flag under jobLock keeps the worker from missing the wake-up between its check and
// its wait. Jobs still queued are dropped, and a late reply being waited for is cut short.
FakeUnit::~FakeUnit()
{
    {
        std::lock_guard<std::mutex> lock (jobLock);
        stopping = true;
    }
    jobsChanged.notify_all();
    worker.join();
}

// The identifier is named from the unit's side, so what the host reads from ends in "-out". Both
// directions share one display name and differ only in the identifier.
MidiPortInfo FakeUnit::hostInputPort() const
{
    return { "ZUNT Head W4 MIDI " + std::to_string (serial), "fake-unit-" + std::to_string (serial) + "-out" };
}

MidiPortInfo FakeUnit::hostOutputPort() const
{
    return { "ZUNT Head W4 MIDI " + std::to_string (serial), "fake-unit-" + std::to_string (serial) + "-in" };
}

// Takes stateLock, which is not recursive, so code already holding that lock must read the flag
// directly.
bool FakeUnit::isConnected() const
{
    std::lock_guard<std::mutex> lock (stateLock);
    return connected;
}

// Faults strike in the order they were injected, and one that does not apply yet holds back those
// behind it. The pass count is how many fitting requests go through unharmed first: dropReply with
// a pass of 2 spares two answered requests and hits the third.
void FakeUnit::injectFault (Fault fault, int pass)
{
    std::lock_guard<std::mutex> lock (stateLock);
    faults.push_back ({ fault, pass });
}

void FakeUnit::setLateReplyMs (int milliseconds)
{
    std::lock_guard<std::mutex> lock (stateLock);
    lateReplyMs = milliseconds;
}

// Counts record bytes per chunk. The size is used as a divisor and sent as a single byte, so it
// must lie between 1 and 255, and large enough that the number of chunks also fits in a byte.
void FakeUnit::setDownloadChunkSize (int bytes)
{
    std::lock_guard<std::mutex> lock (stateLock);
    chunkSize = bytes;
}

// The channel counts from 0 here, so channel 2 gives status byte 0xB2. The masks keep the data
// bytes below 0x80, where they cannot be taken for a status byte.
void FakeUnit::sendControlChange (int midiChannel, int controller, int value)
{
    sendRaw ({ uint8_t (0xB0 | (midiChannel & 0x0F)), uint8_t (controller & 0x7F), uint8_t (value & 0x7F) });
}

void FakeUnit::sendProgramChange (int midiChannel, int program)
{
    sendRaw ({ uint8_t (0xC0 | (midiChannel & 0x0F)), uint8_t (program & 0x7F) });
}

// The channel is the one in the frame header, not a MIDI channel. The payload is five bytes: the
// kind as i32, then the value.
void FakeUnit::sendNotification (int channel, int32_t kind, uint8_t value)
{
    sendRaw (frame (channel, MessageClass::kNotification, Command::kNone, PayloadWriter().i32 (kind).u8 (value).bytes));
}

// Marked as not from the host, so the worker delivers the bytes instead of answering them, after
// the jobs queued earlier.
void FakeUnit::sendRaw (std::vector<uint8_t> bytes) { enqueue ({ false, std::move (bytes) }); }

std::vector<std::vector<uint8_t>> FakeUnit::received() const
{
    std::lock_guard<std::mutex> lock (jobLock);
    return handled;
}

// A message counts as handled after its replies have gone out, so once this returns true the
// replies to the first count messages are no longer pending. It gives false when the time limit
// passes first.
bool FakeUnit::waitForHandled (std::size_t count) const
{
    std::unique_lock<std::mutex> lock (jobLock);
    return jobsChanged.wait_for (lock, kWaitBound, [&] { return handled.size() >= count; });
}

// Counts messages, not handler calls: one message to three started inputs adds one, and so does a
// message that finds no started input.
bool FakeUnit::waitForDelivered (std::size_t count) const
{
    std::unique_lock<std::mutex> lock (jobLock);
    return jobsChanged.wait_for (lock, kWaitBound, [&] { return deliveredCount >= count; });
}

// Read this before an action and add the expected number of messages to get the count for
// waitForDelivered().
std::size_t FakeUnit::delivered() const
{
    std::lock_guard<std::mutex> lock (jobLock);
    return deliveredCount;
}

// Includes inputs that are open but not started.
int FakeUnit::openInputs() const
{
    std::lock_guard<std::mutex> lock (deliveryLock);
    return int (inputs.size());
}

// Ports stay open, but sending through them fails from now on and the provider stops listing the
// unit. Host messages already queued still change the state; their replies are dropped on
// delivery.
void FakeUnit::disconnect()
{
    std::lock_guard<std::mutex> lock (stateLock);
    connected = false;
}

// A new input is stopped and hears nothing until startInput(). The token is what the port uses
// later to start, stop and remove it.
int FakeUnit::addInput (MidiInputHandler handler)
{
    std::lock_guard<std::mutex> lock (deliveryLock);
    inputs.push_back ({ nextToken, std::move (handler), false });
    return nextToken++;
}

void FakeUnit::startInput (int token, bool started)
{
    std::lock_guard<std::mutex> lock (deliveryLock);
    for (auto& input : inputs)
        if (input.token == token)
            input.started = started;
}

// Waits for a delivery in progress, because handlers run under the same lock. After it returns the
// handler is not called again, so what it captured may be destroyed. Calling this from within a
// handler would deadlock.
void FakeUnit::removeInput (int token)
{
    std::lock_guard<std::mutex> lock (deliveryLock);
    inputs.erase (std::remove_if (inputs.begin(), inputs.end(), [token] (const Input& i) { return i.token == token; }),
                  inputs.end());
}

bool FakeUnit::receiveFromHost (const uint8_t* bytes, int length)
{
    if (! isConnected() || bytes == nullptr || length <= 0)
        return false;
    // The bytes are copied because the worker reads them after this call has returned. The result
    // true means queued, not answered.
    enqueue ({ true, Message (bytes, bytes + length) });
    return true;
}

void FakeUnit::enqueue (Job job)
{
    {
        std::lock_guard<std::mutex> lock (jobLock);
        jobs.push_back (std::move (job));
    }
    // The worker and waiting tests share this condition variable, so waking just one thread could
    // wake a test and leave the worker asleep.
    jobsChanged.notify_all();
}

void FakeUnit::workerLoop()
{
    for (;;)
    {
        Job job;
        {
            // The lock covers only taking the job. Handling and delivery run without it, so an
            // input handler can send the next request from inside its callback.
            std::unique_lock<std::mutex> lock (jobLock);
            jobsChanged.wait (lock, [this] { return stopping || ! jobs.empty(); });
            // Checked before the queue, so stopping wins over jobs still waiting.
            if (stopping)
                return;
            job = std::move (jobs.front());
            jobs.pop_front();
        }
        if (job.fromHost)
        {
            // The message is recorded only after this returns, since handle() still reads the
            // bytes and the waiting tests rely on the replies being out.
            handle (job.bytes);
            {
                std::lock_guard<std::mutex> lock (jobLock);
                handled.push_back (std::move (job.bytes));
            }
            jobsChanged.notify_all();
        }
        else
        {
            deliver (job.bytes);
        }
    }
}

// Messages of a disconnected unit are dropped and not counted.
void FakeUnit::deliver (const Message& message)
{
    if (! isConnected())
        return;
    {
        // Handlers run while this lock is held, so they must not open, start, stop or close an
        // input of this unit.
        std::lock_guard<std::mutex> lock (deliveryLock);
        for (auto& input : inputs)
            if (input.started)
                input.handler (message.data(), int (message.size()));
    }
    {
        // Counted after the handlers have returned, so a test woken by waitForDelivered() can look
        // at what they stored.
        std::lock_guard<std::mutex> lock (jobLock);
        ++deliveredCount;
    }
    jobsChanged.notify_all();
}

std::optional<Fault> FakeUnit::takeFault (bool isFirmware, bool isDownload, bool isFlashWrite)
{
    // Under stateLock. A generation fault is taken by the requests it changes; the others by any
    // answered request (the caller asks again once it knows there are replies).
    if (faults.empty())
        return std::nullopt;
    // Only the front fault is considered, which keeps the order of injection.
    auto& front = faults.front();
    const bool applies = isChunkFault (front.fault) ? isDownload
                         : front.fault == Fault::refuseFlashBlock ? isFlashWrite
                                                                  : true;
    if (! applies)
        return std::nullopt;
    // A fitting request uses up one pass and is answered normally; the fault stays at the front.
    if (front.pass > 0)
    {
        --front.pass;
        return std::nullopt;
    }
    const Fault fault = front.fault;
    faults.pop_front();
    return fault;
}

// State changes and replies are made under stateLock, while waiting and delivery come after its
// release: deliver() takes that lock again through isConnected().
void FakeUnit::handle (const Message& request)
{
    std::vector<Message> replies;
    std::optional<Fault> fault;
    int delayMs = 0;
    {
        std::lock_guard<std::mutex> lock (stateLock);
        const bool isFirmware = isFirmwareRequest (request);
        const bool isFrame = ! isFirmware && isValidSysExFrame (request.data(), int (request.size()));
        const bool isDownload = isFrame && getFrameClass (request.data(), 0) == MessageClass::kGet
                                && getFrameCommand (request.data(), 0) == Command::kPreset;
        const bool isFlashWrite = isFirmware
                                  && firmware::carriesKeyword (request.data(), int (request.size()), firmware::kWriteFlash);

        // Taken before the request is answered, because the download and flash code need the fault
        // while they build their replies.
        if (! faults.empty() && isGenerationFault (faults.front().fault))
            fault = takeFault (isFirmware, isDownload, isFlashWrite);

        if (isFirmware)
            replies = answerFirmware (request, fault);
        else if (isFrame)
            replies = answerFrame (request, fault);
        else if (request.size() == 2 && (request[0] & 0xF0) == 0xC0)
        {
            // A program change selects the preset type x 5 + model.
            state.slotType = uint8_t ((request[1] & 0x7F) / 5);
            // Program 13 gives slot type 13 / 5 = 2 and slot model 13 % 5 = 3. The channel bits of
            // the status byte are ignored.
            state.slotModel = uint8_t ((request[1] & 0x7F) % 5);
        }

        // Asked only when there is something to spoil, so unanswered requests use up no passes.
        // The check on fault keeps it to one fault per request.
        if (! replies.empty() && ! fault && ! faults.empty() && ! isGenerationFault (faults.front().fault))
            fault = takeFault (isFirmware, isDownload, isFlashWrite);
        if (fault && ! isGenerationFault (*fault))
        {
            // The request has already taken effect on the state at this point; only its answer is
            // lost.
            if (*fault == Fault::disconnect)
            {
                connected = false;
                replies.clear();
            }
            else
                applyFault (*fault, replies, isFirmware);
        }
        if (fault == Fault::lateReply)
            delayMs = lateReplyMs;
    }

    if (delayMs > 0)
    {
        // Waiting on the condition variable instead of sleeping lets the destructor end the delay
        // at once. Jobs behind this one are held up as well, so the order of answers is kept.
        std::unique_lock<std::mutex> lock (jobLock);
        jobsChanged.wait_for (lock, std::chrono::milliseconds (delayMs), [this] { return stopping; });
    }
    for (const auto& reply : replies)
        deliver (reply);
}

// Needs at least one reply, which handle() has checked. Apart from dropReply, a fault touches only
// the first reply or appends to the list.
void FakeUnit::applyFault (Fault fault, std::vector<Message>& replies, bool isFirmware)
{
    Message& first = replies.front();
    switch (fault)
    {
        case Fault::dropReply:
            replies.clear();
            break;
        case Fault::corruptFrame:
            if (isFirmware)
                first[1] = uint8_t (first[1] ^ 0x20); // the keyword no longer matches
            else
                first[3] = uint8_t (first[3] ^ 0x01);
            break;
        // Byte 4 of a frame is its class and byte 5 its command. A data answer turns into an ack
        // and another class into data, so the result differs from the true class.
        case Fault::wrongClass:
            first[4] = first[4] == MessageClass::kData ? MessageClass::kAck : MessageClass::kData;
            break;
        case Fault::wrongCommand:
            first[5] = uint8_t (first[5] + 1);
            break;
        case Fault::truncatePayload:
        {
            // The payload is unpacked, shortened by one byte and framed again, so the frame itself
            // is well formed and just its content is too short. An empty payload stays empty.
            Message body (kPayloadCapacity);
            const int length = getFramePayload (first.data(), int (first.size()), body.data(), int (body.size()));
            body.resize (std::size_t (std::max (0, length - 1)));
            first = frame (first[2], first[4], first[5], body);
            break;
        }
        case Fault::repeatReply:
        {
            // For an answer in several chunks, the copy of the first one arrives after the last:
            // 0, 1, 2, 0.
            const Message again = first;
            replies.push_back (again);
            break;
        }
        case Fault::oversizeFrame:
        case Fault::oversizePayload:
            // Zeros go in ahead of the frame end, bringing the firmware reply to 100 bytes over
            // its capacity. An ordinary frame gets a new, too long payload instead.
            if (isFirmware)
                first.insert (first.end() - 1, std::size_t (kFirmwareReplyCapacity + 100 - int (first.size())), 0);
            else
                first = frame (first[2], first[4], first[5],
                               Message (fault == Fault::oversizeFrame ? 1000 : kPayloadCapacity + 32, 0x55));
            break;
        // A late reply ends up here unchanged; its delay is applied in handle().
        default:
            break;
    }
}

// Serves both the set and the table write class. It returns false for a payload that cannot be
// read or a command without a table; the table is then untouched and the callers send no answer.
bool FakeUnit::mergeTable (uint8_t command, const uint8_t* payload, int length)
{
    const auto merge = [&] (auto& table) {
        // In the lambda, decltype (table) is a reference type, and the reference has to be removed
        // to declare a local table.
        std::remove_reference_t<decltype (table)> entries;
        if (! readEntryTable (payload, length, entries))
            return false;
        upsert (table, entries);
        return true;
    };
    switch (command)
    {
        case Command::kCustomCC: return merge (state.ccTable);
        case Command::kCustomPC: return merge (state.pcTable);
        case Command::kCustomSwitchKnob: return merge (state.switchKnobTable);
        default: return false;
    }
}

// Types 0 to 4 are stored slots, numbered like the program changes: type 2 with model 3 is slot
// 13. Type 5 is the edit buffer, the same one for each valid model. The pointer leads into state,
// so it is used only while stateLock is held.
HwPresetBuffer* FakeUnit::presetAt (int model, int type)
{
    if (model < 0 || model >= 5 || type < 0 || type > 5)
        return nullptr;
    if (type == 5)
        return &state.editBuffer;
    return &state.presets[std::size_t (type * 5 + model)];
}

// An empty result means the unit stays silent, as it does for an unknown class or a payload that
// cannot be unpacked.
std::vector<Message> FakeUnit::answerFrame (const Message& request, std::optional<Fault>& fault)
{
    const int channel = getFrameChannel (request.data(), 0);
    const uint8_t messageClass = getFrameClass (request.data(), 0);
    const uint8_t command = getFrameCommand (request.data(), 0);
    std::array<uint8_t, kPayloadCapacity> payload {};
    const int length = getFramePayload (request.data(), int (request.size()), payload.data(), int (payload.size()));
    if (length < 0)
        return {};
    switch (messageClass)
    {
        case MessageClass::kSet:
            return answerSet ({ channel, command, payload.data(), length });
        case MessageClass::kGet:
            return answerGet ({ channel, command, payload.data(), length }, fault);
        case MessageClass::kTableWrite:
        {
            if (! mergeTable (command, payload.data(), length))
                return {};
            // The switch/knob variant is answered in its own class.
            const uint8_t answer = command == Command::kCustomSwitchKnob ? MessageClass::kTableWrite : MessageClass::kTableWriteAck;
            return { frame (channel, answer, command) };
        }

        case MessageClass::kFactoryReset:
        {
            // The counter is carried over the reset, as assigning a fresh state would clear it.
            // Connection, pending faults and unfinished uploads are kept outside the state and
            // survive.
            const int resets = state.factoryResets + 1;
            state = FakeUnitState {};
            state.factoryResets = resets;
            return { frame (channel, MessageClass::kFactoryResetAnswer, Command::kNone) };
        }

        case MessageClass::kGoToStoredPosition:
            ++state.storedPositionCalls;
            return { frame (channel, MessageClass::kGoToStoredPositionAnswer, Command::kNone) };

        default:
            return {};
    }
}

// Some commands are acknowledged and others take effect silently: the DSP parameter, the single
// block switch, the unit byte and the output level. Requests whose length or sum check fails are
// ignored without an answer.
std::vector<Message> FakeUnit::answerSet (const FrameRequest& request)
{
    const int channel = request.channel;
    const uint8_t command = request.command;
    const uint8_t* payload = request.payload;
    const int length = request.length;
    RecordReader in (payload, std::size_t (length));
    const auto ack = [&] { return std::vector<Message> { frame (channel, MessageClass::kAck, command) }; };
    switch (command)
    {
        case Command::kPreset:
            return answerPresetChunk (channel, payload, length);
        case Command::kCustomCC:
        case Command::kCustomPC:
        case Command::kCustomSwitchKnob:
            return mergeTable (command, payload, length) ? ack() : std::vector<Message> {};
        case Command::kDspParameter:
        {
            // The reader moves on with each call, so the fields must be read in wire order.
            // Checking afterwards means a short payload stores nothing.
            const int code = int (in.u32());
            const int index = int (in.u32());
            const float value = in.f32();
            if (in.ok())
                state.parameters[{ code, index }] = value;
            return {};
        }
        case Command::kToggles:
        {
            // The count is followed by pairs of bytes, code then active. If the list is cut short,
            // the complete pairs are kept.
            const uint32_t count = in.u32();
            for (uint32_t i = 0; i < count && in.ok(); ++i)
            {
                const int code = in.u8();
                const uint8_t active = in.u8();
                if (in.ok())
                    state.blockOn[code] = active;
            }
            return ack();
        }
        case Command::kExchangeBlocks:
        {
            const int oldCode = int (in.u32());
            const int newCode = int (in.u32());
            // Puts the new code in place of the old one: with the order 1, 2, 3, changing 2 to 9
            // gives 1, 9, 3. An old code that is not in the order changes nothing and is still
            // acknowledged.
            std::replace (state.blockOrder.begin(), state.blockOrder.end(), oldCode, newCode);
            return ack();
        }
        case Command::kDeviceName:
        {
            const auto* text = reinterpret_cast<const char*> (payload);
            // The name ends at the first NUL or at the end of the payload, so a missing terminator
            // does not read past it.
            state.name.assign (text, strnlen (text, std::size_t (length)));
            return ack();
        }
        case Command::kSingleBlockOnOff:
        {
            const int code = int (in.u32());
            const uint8_t on = in.u8();
            if (in.ok())
                state.blockOn[code] = on;
            return {};
        }
        case Command::kBleSsid:
        {
            const uint32_t textLength = in.u32();
            // The announced length is checked before the text is copied; the 4 added to the
            // payload below skips that length field.
            if (! in.ok() || textLength > in.remaining())
                return {};
            state.bleSsid.assign (reinterpret_cast<const char*> (payload + 4), textLength);
            return ack();
        }
        case Command::kUnitByte:
            // Counts the requests rather than storing a value from the payload, and wraps from 255
            // to 0.
            state.unitByte = uint8_t (state.unitByte + 1);
            return {};
        case Command::kDataBlock:
        {
            const int32_t id = int32_t (in.u32());
            const uint32_t blockLength = in.u32();
            // One more byte than the block is needed for its sum. The addition is done in 64 bits
            // because the largest 32-bit length would wrap to 0 and pass the check.
            if (! in.ok() || uint64_t (blockLength) + 1 > in.remaining())
                return {};
            const uint8_t* block = payload + in.tell();
            // The sum is kept modulo 256: the bytes F0 and 20 add up to 10 in hex. A mismatch
            // leaves the block stored earlier in place.
            uint8_t sum = 0;
            for (uint32_t i = 0; i < blockLength; ++i)
                sum = uint8_t (sum + block[i]);
            if (sum != block[blockLength])
                return {};
            state.dataBlocks[id].assign (block, block + blockLength);
            return ack();
        }
        case Command::kSerialNumber:
        {
            const uint32_t textLength = in.u32();
            if (! in.ok() || textLength > in.remaining())
                return {};
            state.serialNumber.assign (reinterpret_cast<const char*> (payload + 4), textLength);
            return ack();
        }
        case Command::kOutputLevel:
            state.outputLevel = in.u8();
            return {};
        case Command::kUnitQuad:
            for (auto& b : state.unitQuad)
                b = in.u8();
            return ack();
        default:
            return {};
    }
}

// Replies carry the data class and repeat the channel and command of the request. Only the preset
// download looks at the fault.
std::vector<Message> FakeUnit::answerGet (const FrameRequest& request, std::optional<Fault>& fault)
{
    const int channel = request.channel;
    const uint8_t command = request.command;
    const uint8_t* payload = request.payload;
    const int length = request.length;
    RecordReader in (payload, std::size_t (length));
    const auto data = [&] (const Message& body) {
        return std::vector<Message> { frame (channel, MessageClass::kData, command, body) };
    };
    switch (command)
    {
        case Command::kPreset:
        {
            const int model = in.u8();
            const int type = in.u8();
            return downloadPreset (channel, model, type, fault);
        }
        case Command::kCustomCC:
            // The request holds just the fields that form the key, here two bytes per entry; the
            // answer holds whole entries.
            return data (tablePayload (selectByKeys (state.ccTable, in, [] (RecordReader& r) {
                CustomCCEntry key;
                key.kind = r.u8();
                key.controlNumber = r.u8();
                return key;
            })));
        case Command::kCustomPC:
            return data (tablePayload (selectByKeys (state.pcTable, in, [] (RecordReader& r) {
                CustomPCEntry key;
                key.kind = r.u8();
                key.presetNumber = r.u8();
                return key;
            })));
        case Command::kCustomSwitchKnob:
            return data (tablePayload (selectByKeys (state.switchKnobTable, in, [] (RecordReader& r) {
                CustomSwitchKnobEntry key;
                key.customId = int32_t (r.u32());
                return key;
            })));
        case Command::kDspParameter:
        {
            const int code = int (in.u32());
            const int index = int (in.u32());
            // A parameter that was not set reads as 0, and looking it up with find() adds no entry
            // to the map.
            const auto found = state.parameters.find ({ code, index });
            return data (PayloadWriter().f32 (found == state.parameters.end() ? 0.0f : found->second).bytes);
        }
        case Command::kCurrentPresetSlot:
            // The type comes first here, while a preset request names the model first.
            return data (PayloadWriter().u8 (state.slotType).u8 (state.slotModel).bytes);
        case Command::kDeviceName:
            return data (PayloadWriter().text (state.name).u8 (0).bytes);
        case Command::kUnitId:
            return data (Message (state.unitId.begin(), state.unitId.end()));
        case Command::kSingleBlockOnOff:
            return data (PayloadWriter().u8 (state.blockOn[int (in.u32())]).bytes);
        case Command::kSwitchOnOff:
            return data (PayloadWriter().u8 (state.switches[int (in.u32())]).bytes);
        case Command::kUnitByte:
            return data (PayloadWriter().u8 (state.unitByte).bytes);
        case Command::kUnitPair:
            return data (PayloadWriter().i32 (state.unitPair[0]).i32 (state.unitPair[1]).bytes);
        case Command::kUnitWord:
            return data (PayloadWriter().i32 (state.unitWord).bytes);
        case Command::kSerialNumber:
            return data (PayloadWriter().i32 (int32_t (state.serialNumber.size())).text (state.serialNumber).bytes);
        case Command::kIdRecords:
        {
            // Per id: the id and the length of the data block stored under it.
            const uint32_t count = in.u32();
            PayloadWriter out;
            out.i32 (int32_t (count));
            for (uint32_t i = 0; i < count && in.ok(); ++i)
            {
                const int32_t id = int32_t (in.u32());
                const auto found = state.dataBlocks.find (id);
                // An id without a block is still listed, with length 0, so the records line up
                // with the ids asked for. Each takes 10 bytes.
                out.i32 (id).i32 (found == state.dataBlocks.end() ? 0 : int32_t (found->second.size())).u8 (0).u8 (0);
            }
            return data (out.bytes);
        }
        case Command::kRealtimeInfo:
            return data (PayloadWriter().f32 (state.realtime[0]).f32 (state.realtime[1]).f32 (state.realtime[2]).bytes);
        default:
            return {};
    }
}

// A chunk holds the count, its index, the model and type if it is the first, a length, that many
// record bytes and, if it is the last, a sum. Only a completed upload is answered, and uploads on
// different channels do not disturb each other.
std::vector<Message> FakeUnit::answerPresetChunk (int channel, const uint8_t* payload, int length)
{
    RecordReader in (payload, std::size_t (length));
    const int count = in.u8();
    const int index = in.u8();
    Upload& upload = uploads[channel];
    // Chunk 0 starts over, discarding an unfinished upload on the same channel.
    if (index == 0)
    {
        upload = Upload {};
        upload.count = count;
        upload.model = in.u8();
        upload.type = in.u8();
    }
    const int chunkLength = in.u8();
    // The append comes last so that it runs only when the chunk is in order and its bytes are
    // really there; it also fails if the record would grow too long.
    if (! in.ok() || index != upload.next || count != upload.count || std::size_t (chunkLength) > in.remaining()
        || ! upload.record.append (payload + in.tell(), std::size_t (chunkLength)))
    {
        uploads.erase (channel); // an upload out of order is dropped unanswered
        return {};
    }
    // The append read the bytes directly from the payload, so the reader has to be moved past them
    // to reach the sum.
    in.skip (uint64_t (chunkLength));
    ++upload.next;
    if (upload.next < upload.count)
        return {};

    const uint8_t sum = in.u8();
    // Copied because erasing the map entry also destroys what upload refers to.
    const Upload done = upload;
    uploads.erase (channel);
    HwPresetBuffer* target = presetAt (done.model, done.type);
    // The sum covers the record bytes of all chunks, not just the last. The slot is written only
    // after these checks, so a failed upload leaves the old preset intact.
    if (! in.ok() || sum != done.record.byteSum() || target == nullptr)
        return {};
    *target = done.record;
    return { frame (channel, MessageClass::kAck, Command::kPreset) };
}

// Cuts a record into chunks of the layout that answerPresetChunk() reads. A slot out of range
// gives no reply.
std::vector<Message> FakeUnit::downloadPreset (int channel, int model, int type, std::optional<Fault> chunkFault)
{
    const HwPresetBuffer* record = presetAt (model, type);
    if (record == nullptr)
        return {};
    // What the chunks carry: the record, or more than a record holds.
    Message source (record->bytes.begin(), record->bytes.begin() + long (record->length));
    if (chunkFault == Fault::chunkPastRecord)
        source.resize (source.size() + std::size_t (chunkSize), 0x5A);
    // Summed after the source may have been lengthened, so in that case the sum is right and only
    // the size is wrong.
    uint8_t sourceSum = 0;
    for (const uint8_t b : source)
        sourceSum = uint8_t (sourceSum + b);
    const int total = int (source.size());
    // Rounds up: 250 bytes in chunks of 100 give (250 + 99) / 100 = 3 chunks of 100, 100 and 50.
    // An empty record still gets one chunk, carrying the slot and the sum.
    const int count = std::max (1, (total + chunkSize - 1) / chunkSize);
    std::vector<Message> chunks;
    for (int index = 0; index < count; ++index)
    {
        const int offset = index * chunkSize;
        const int length = std::min (chunkSize, total - offset);
        PayloadWriter chunk;
        chunk.u8 (uint8_t (count));
        // The second chunk claims to be the third, so this fault shows only in a download of at
        // least two chunks.
        chunk.u8 (uint8_t (chunkFault == Fault::badChunkOrder && index == 1 ? 2 : index));
        if (index == 0)
            chunk.u8 (uint8_t (chunkFault == Fault::badChunkPosition ? model + 1 : model)).u8 (uint8_t (type));
        const bool last = index + 1 == count;
        // The overrun announces two bytes more than are sent. Only the one sum byte follows the
        // data, so the announced length reaches past the end of the payload.
        chunk.u8 (uint8_t (length + (last && chunkFault == Fault::chunkLengthOverrun ? 2 : 0)));
        chunk.bytes.insert (chunk.bytes.end(), source.begin() + offset, source.begin() + offset + length);
        if (last)
            chunk.u8 (uint8_t (sourceSum + (chunkFault == Fault::badChunkSum ? 1 : 0)));
        chunks.push_back (frame (channel, MessageClass::kData, Command::kPreset, chunk.bytes));
    }
    return chunks;
}

// Tests three keywords and treats what is left as WriteFlash, relying on isFirmwareRequest() to
// have let only these four kinds through.
std::vector<Message> FakeUnit::answerFirmware (const Message& request, std::optional<Fault>& fault)
{
    using namespace firmware;
    const int length = int (request.size());
    if (carriesKeyword (request.data(), length, kGetStatus))
        return { keywordMessage (kRetStatus, { state.firmwareStatus }) };
    if (carriesKeyword (request.data(), length, kSetStatus))
    {
        // The status byte follows the frame start and the keyword. Nothing is sent back, so the
        // host has to ask for the status to see the change.
        state.firmwareStatus = request[1 + kSetStatus.size()];
        return {};
    }
    if (carriesKeyword (request.data(), length, kGetInfo))
    {
        Message packed (std::size_t (packedLength (FirmwareInfo::kSize)));
        encode7Bit (packed.data(), int (packed.size()), state.firmwareInfo.bytes.data(), FirmwareInfo::kSize);
        return { keywordMessage (kRetInfo, packed) };
    }

    // WriteFlash: 4 address bytes (7 bits each, least significant first), then the packed block and its sum.
    const std::size_t addressAt = 1 + kWriteFlash.size();
    // The least that can follow the keyword is the four address bytes and the frame end.
    if (request.size() < addressAt + 5)
        return {};
    const Message address (request.begin() + long (addressAt), request.begin() + long (addressAt + 4));
    // The address bytes 00 02 00 00 mean 2 << 7 = 256; four bytes reach 28 bits.
    const uint32_t offset = uint32_t (address[0]) | uint32_t (address[1]) << 7 | uint32_t (address[2]) << 14
                            | uint32_t (address[3]) << 21;
    std::array<uint8_t, kFlashBlockSize + 1> block {};
    // Leaves out the four address bytes and the frame end, so only packed data is decoded.
    const int packedBytes = int (request.size() - addressAt - 5);
    const int unpacked = decode7Bit (request.data() + addressAt + 4, block.data(), int (block.size()), packedBytes);
    uint8_t sum = 0;
    for (int i = 0; i < kFlashBlockSize; ++i)
        sum = uint8_t (sum + block[std::size_t (i)]);
    // A block is written only if it unpacks to exactly the block and its sum, the sum matches and
    // the unit is in bootloader status.
    const bool accepted = unpacked == int (block.size()) && sum == block[kFlashBlockSize]
                          && state.firmwareStatus == kStatusBootloader && fault != Fault::refuseFlashBlock;
    if (accepted)
    {
        // The flash grows as needed, with zeros in the gap when a block lands beyond the current
        // end.
        if (state.flash.size() < offset + kFlashBlockSize)
            state.flash.resize (offset + kFlashBlockSize, 0);
        std::copy (block.begin(), block.begin() + kFlashBlockSize, state.flash.begin() + long (offset));
    }
    // The address goes back in its 7-bit form, followed by 1 or 0, so a refused block is answered
    // too and can be told from a lost reply.
    Message body = address;
    body.push_back (accepted ? 1 : 0);
    return { keywordMessage (kRetWriteFlash, body) };
}

// Only the address of the unit is kept, so the unit must be unplugged before it is destroyed if
// the provider is still used.
void FakeMidiPortProvider::plugIn (FakeUnit& unit)
{
    std::lock_guard<std::mutex> guard (lock);
    units.push_back (&unit);
}

// The unit is no longer listed or opened, but ports already open keep working, since they refer to
// the unit directly. FakeUnit::disconnect() is what makes those fail.
void FakeMidiPortProvider::unplug (FakeUnit& unit)
{
    std::lock_guard<std::mutex> guard (lock);
    units.erase (std::remove (units.begin(), units.end(), &unit), units.end());
}

// Listed in both directions but not openable, because opening searches only the units.
void FakeMidiPortProvider::addForeignPorts (std::string name)
{
    std::lock_guard<std::mutex> guard (lock);
    foreignPorts.push_back (std::move (name));
}

void FakeMidiPortProvider::addForeignOutput (std::string name)
{
    std::lock_guard<std::mutex> guard (lock);
    foreignOutputs.push_back (std::move (name));
}

// Outputs are still listed while refused; only opening them fails.
void FakeMidiPortProvider::refuseOutputs (bool refuse)
{
    std::lock_guard<std::mutex> guard (lock);
    outputsRefused = refuse;
}

// Holds one entry per attempt to open an input or output, failed attempts included, in the order
// they were made.
std::vector<std::thread::id> FakeMidiPortProvider::openingThreads()
{
    std::lock_guard<std::mutex> guard (lock);
    return openers;
}

std::vector<MidiPortInfo> FakeMidiPortProvider::listInputs()
{
    std::lock_guard<std::mutex> guard (lock);
    std::vector<MidiPortInfo> ports;
    for (const auto& name : foreignPorts)
        ports.push_back ({ name, "foreign-" + name + "-in" });
    // A disconnected unit is skipped even while it is still plugged in here.
    for (auto* unit : units)
        if (unit->isConnected())
            ports.push_back (unit->hostInputPort());
    return ports;
}

std::vector<MidiPortInfo> FakeMidiPortProvider::listOutputs()
{
    std::lock_guard<std::mutex> guard (lock);
    std::vector<MidiPortInfo> ports;
    for (const auto& name : foreignPorts)
        ports.push_back ({ name, "foreign-" + name + "-out" });
    for (const auto& name : foreignOutputs)
        ports.push_back ({ name, "foreign-" + name + "-out-only" });
    for (auto* unit : units)
        if (unit->isConnected())
            ports.push_back (unit->hostOutputPort());
    return ports;
}

namespace
{
    // Ties a handler to the lifetime of the port: registered on construction, called only between
    // start() and stop(), and removed on destruction.
    class FakeInputPort final : public MidiInputPort
    {
    public:
        FakeInputPort (FakeUnit& unit, MidiInputHandler handler) : unit (unit), token (unit.addInput (std::move (handler))) {}
        ~FakeInputPort() override { unit.removeInput (token); }
        void start() override { unit.startInput (token, true); }
        void stop() override { unit.startInput (token, false); }

    private:
        FakeUnit& unit;
        const int token;
    };

    class FakeOutputPort final : public MidiOutputPort
    {
    public:
        explicit FakeOutputPort (FakeUnit& unit) : unit (unit) {}
        // Gives false once the unit is disconnected, or when there are no bytes to send.
        bool send (const uint8_t* bytes, int length) override { return unit.receiveFromHost (bytes, length); }

    private:
        FakeUnit& unit;
    };
} // namespace

std::unique_ptr<MidiInputPort> FakeMidiPortProvider::openInput (const std::string& identifier, MidiInputHandler handler)
{
    // This lock is held while the unit's own locks are taken. An input handler already holds the
    // unit's delivery lock, so calling the provider from there could deadlock.
    std::lock_guard<std::mutex> guard (lock);
    openers.push_back (std::this_thread::get_id());
    for (auto* unit : units)
        if (unit->isConnected() && unit->hostInputPort().identifier == identifier)
            return std::make_unique<FakeInputPort> (*unit, std::move (handler));
    return nullptr;
}

std::unique_ptr<MidiOutputPort> FakeMidiPortProvider::openOutput (const std::string& identifier)
{
    std::lock_guard<std::mutex> guard (lock);
    // Recorded before the refusal check, so refused attempts also show which thread made them.
    openers.push_back (std::this_thread::get_id());
    if (outputsRefused)
        return nullptr;
    for (auto* unit : units)
        if (unit->isConnected() && unit->hostOutputPort().identifier == identifier)
            return std::make_unique<FakeOutputPort> (*unit);
    return nullptr;
}
} // namespace qm::device::testing
