#include "PanelTargets.h"

#include "AmpModel.h"
#include "BlockModel.h"
#include "PanelModel.h"
#include "QMCollection.h"
#include "SigPathModel.h"

#include <cstdlib>

PanelTargetSet resolvePanelTargets (AmpModel& amp)
{
    PanelTargetSet targets;
    PanelModel* panel = amp.controlPanel();
    SigPathModel* path = amp.sigPath();
    if (panel == nullptr || path == nullptr)
        return targets;
    const QMVariantPtr elements = panel->get ("elements");
    auto* controls = dynamic_cast<QMCollection*> (asModel (elements));
    if (controls == nullptr)
        return targets;
    for (int i = 0; i < HostParameterNames::kCount && i < controls->size(); ++i)
    {
        const QMVariantPtr control = controls->at (i);
        QMModel* controlModel = asModel (control);
        if (controlModel == nullptr)
            continue;
        BlockModel* block = path->findBlock (controlModel->getString ("indexID"));
        if (block == nullptr)
            continue;
        targets[size_t (i)].block = block->holdCore();
        targets[size_t (i)].parameter = int (std::strtol (controlModel->getString ("paramID").c_str(), nullptr, 10));
    }
    return targets;
}
