#pragma once

/** Whether the standalone program's hardware amp unit is connected: true from the moment the
    connection check finds a unit until it finds it gone. While it is true the unit runs amp
    matching itself, so the models leave the amp-matching routing alone. The plug-in never sets it.

    Any thread, lock-free: one process-wide atomic flag. */
bool isHardwareUnitConnected();

/** Any thread, lock-free: the connection check's only writer call. */
void setHardwareUnitConnected (bool connected);
