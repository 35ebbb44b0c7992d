// A context synced from two threads at once while others read its cache, as the page, the MIDI
// input thread and the preset store do: the syncs take turns, and every copy a reader gets is one
// the cache really held. Meant for ThreadSanitizer as much as for its assertions.

#include "support/ContextRig.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

using namespace qm::device;
using namespace qm::device::testing;

TEST (DeviceContextThreads, SyncsTakeTurnsWhileReadersCopyTheCache)
{
    ContextRig rig;
    rig.unit.withState ([] (FakeUnitState& s) {
        for (int i = 0; i < FakeUnitState::kPresetCount; ++i)
            s.presets[std::size_t (i)] = ampRecord ("p" + std::to_string (i));
        s.ccTable = { { 2, 7, 40 } };
    });

    std::atomic<bool> syncing { true };
    std::atomic<int> oversizedCopies { 0 }, partEntries { 0 }, reads { 0 };
    std::vector<std::thread> readers;
    for (int r = 0; r < 3; ++r)
        readers.emplace_back ([&] {
            while (syncing.load())
            {
                const auto presets = rig.context->getPresets();
                if (presets.size() > 25)
                    ++oversizedCopies;
                for (const auto& preset : presets)
                    if (! preset.isMember ("icon") || ! preset["meta"].isMember ("displayName"))
                        ++partEntries;
                if (rig.context->getCustomCC().size() > 1)
                    ++oversizedCopies;
                rig.context->getCategories();
                rig.context->getFirmwareInfo();
                rig.context->getStatus();
                ++reads;
                std::this_thread::yield();
            }
        });

    std::thread first ([&] { rig.context->sync(); });
    std::thread second ([&] { rig.context->sync(); });
    first.join();
    second.join();
    syncing = false;
    for (auto& reader : readers)
        reader.join();

    EXPECT_EQ (oversizedCopies.load(), 0) << "two syncs filled the same lists";
    EXPECT_EQ (partEntries.load(), 0);
    EXPECT_GT (reads.load(), 0);
    EXPECT_EQ (rig.context->getStatus(), DeviceStatus::kConnected);
    EXPECT_EQ (rig.context->getPresets().size(), 25u);
    EXPECT_EQ (rig.recorder.take(), (std::vector<int32_t> { DeviceStatus::kSyncing, DeviceStatus::kConnected,
                                                            DeviceStatus::kSyncing, DeviceStatus::kConnected }));
}
