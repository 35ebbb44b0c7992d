// JUCE's VST 2.4 wrapper and host include the SDK's paths; Debian's free fst headers stand in.
//
// fst declares a speaker arrangement with an open array of speakers, while JUCE sizes one as the
// SDK declares it, with room for eight speakers inside: with fst's declaration every arrangement
// JUCE allocates is too small and writing its speakers corrupts the heap. The type is declared
// here as JUCE expects it.
#pragma once

#define VstSpeakerArrangement ZuntFstOpenSpeakerArrangement
#include <pluginterfaces/fst/aeffectx.h>
#undef VstSpeakerArrangement

typedef struct
{
    int type;
    int numChannels;
    VstSpeakerProperties speakers[8];
} VstSpeakerArrangement;
