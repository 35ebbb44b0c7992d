#include "AmpFolderSupport.h"
#include "UserDataSupport.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

using namespace modeltest;

// The host reads and automates the panel's controls on its own thread while the page loads one amp
// after another: every call finds a whole amp (the old or the new), and nothing it holds is freed
// under it.
TEST (AmpModelThreads, PanelControlsWhileAmpsLoad)
{
    ScopedUserData data;
    data.writeAmp (data.amps(), "A", "Amp A", "1.4", ampData (0.25f), panelData ("A"));
    data.writeAmp (data.amps(), "B", "Amp B", "1.4", ampData (0.75f), panelData ("B"));
    AmpModel amp;
    amp.reset();
    RecordingSigPath engine;
    amp.sigPath()->setSigPath (&engine);
    amp.load ("A");

    std::atomic<bool> done { false };
    std::atomic<int> reads { 0 };
    std::thread host ([&]
    {
        while (! done.load())
        {
            const float drive = amp.getPanelControlValue (1);
            EXPECT_GE (drive, 0.0f);
            EXPECT_LE (drive, 1.0f);
            amp.setPanelControlValue (0, 0.5f);
            amp.getPanelControlText (2);
            EXPECT_LE (amp.findPanelControl ("zunt.poweramp", 2), 2);
            ++reads;
        }
    });
    for (int i = 0; i < 40; ++i)
        amp.load (i % 2 == 0 ? "B" : "A");
    while (reads.load() < 100)
        std::this_thread::yield();
    done = true;
    host.join();
    EXPECT_EQ (amp.getString ("ampId"), "A");
    EXPECT_EQ (amp.sigPath()->blockCount(), 5);
    amp.sigPath()->setSigPath (nullptr);
}
