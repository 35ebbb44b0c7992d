// JUCE's VST 2.4 wrapper and host include the SDK's paths; Debian's free fst headers stand in.
//
// Two of fst's declarations are smaller than the ones JUCE is written against, and JUCE writes
// past their ends: a speaker arrangement, whose speakers fst declares as an open array while
// JUCE sizes one with room for eight speakers inside (its arrangements overran the heap), and pin
// properties, where JUCE writes a terminated short label of 8 characters into 9 bytes, the last
// one in the reserved bytes that close the struct and that fst leaves out (it overran the
// host's stack). Both types are declared here as JUCE expects them.
#pragma once

#define VstSpeakerArrangement ZuntFstOpenSpeakerArrangement
#define VstPinProperties ZuntFstShortPinProperties
#include <pluginterfaces/fst/aeffectx.h>
#undef VstSpeakerArrangement
#undef VstPinProperties

typedef struct
{
    int type;
    int numChannels;
    VstSpeakerProperties speakers[8];
} VstSpeakerArrangement;

typedef struct
{
    char label[64];
    int flags;
    int arrangementType;
    char shortLabel[8];
    char reserved[48];
} VstPinProperties;
