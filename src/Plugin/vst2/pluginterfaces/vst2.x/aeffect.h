// JUCE's VST 2.4 wrapper and host include this path; Debian's free fst headers stand in for it.
#include <pluginterfaces/fst/aeffect.h>
