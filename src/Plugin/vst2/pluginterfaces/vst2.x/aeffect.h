// The SDK path JUCE includes; see FstHeaders.h.
#include "FstHeaders.h"
