#pragma once

#include "AmpBias.h"
#include "AudioNonLinearCurve.h"
#include "FiltAliasing.h"

namespace DSPLib
{
/** The parts of one oversampled tube stage kept together: its transfer curve, an anti-alias
    filter for the raised stream (factor 2 at construction) and its operating-point shift. A plain
    holder: owners reach the parts and configure and run them. */
class AmpTubeStage : public LibCommon
{
public:
    AudioNonLinearCurve& getCurve() { return curve; }
    FiltAliasing& getAntiAlias() { return antiAlias; }
    AmpBias& getBias() { return bias; }
    const AudioNonLinearCurve& getCurve() const { return curve; }
    const FiltAliasing& getAntiAlias() const { return antiAlias; }
    const AmpBias& getBias() const { return bias; }

private:
    AudioNonLinearCurve curve;
    FiltAliasing antiAlias;
    AmpBias bias;
};
} // namespace DSPLib
