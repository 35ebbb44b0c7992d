#pragma once

/** What the amp loads throw, by value. */
enum AmpModelExceptionType
{
    /** The amp's format version is above the one this build writes. */
    AmpModelExceptionTypeUnsupportedVersion = 0,
    /** The amp cannot be read: no usable id, a meta, data or signal path that does not parse or
        names blocks the effect library lacks. */
    AmpModelExceptionTypeInvalidFileFormat = 1
};
