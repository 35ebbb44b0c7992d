#pragma once

/** The amp-matching routing switch of the standalone program's channel-remapping source, as the
    tone-matching block's model reads and writes it with the amp data.

    The standalone program publishes its switch at start-up; the plug-in publishes none. With no
    switch published a tone-matching entry is written and read the plug-in's way: without
    "IsAudioRouting" and without the stored captures 101 and 102. */
class IAmpMatchingRoutingSwitch
{
public:
    virtual ~IAmpMatchingRoutingSwitch() = default;

    /** Control thread. */
    virtual bool isAmpMatchingRouting() = 0;
    /** Control thread. */
    virtual void setAmpMatchingRouting (bool on) = 0;
};

/** Any thread: publishes the switch (null withdraws it before it goes away). Not owned. */
void publishAmpMatchingRoutingSwitch (IAmpMatchingRoutingSwitch* routingSwitch);

/** Any thread: the published switch, or null. */
IAmpMatchingRoutingSwitch* getAmpMatchingRoutingSwitch();
