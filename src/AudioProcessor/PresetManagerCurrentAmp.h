#pragma once

#include "PresetManager.h"

#include "AmpModel.h"
#include "AppModel.h"
#include "ProjectModel.h"
#include "QMVariant.h"
#include "SigPathModel.h"

/** The current amp and its signal path, held for the length of one store operation, so a reset
    of the application model on another thread cannot free them meanwhile. */
struct PresetManager::CurrentAmp
{
    explicit CurrentAmp (AppModel* app)
    {
        if (app == nullptr)
            return;
        projectValue = app->get ("project");
        auto* project = dynamic_cast<ProjectModel*> (asModel (projectValue));
        ampValue = project != nullptr ? project->get ("amp") : nullptr;
        amp = dynamic_cast<AmpModel*> (asModel (ampValue));
        pathValue = amp != nullptr ? amp->get ("sigPath") : nullptr;
        path = dynamic_cast<SigPathModel*> (asModel (pathValue));
    }

    explicit operator bool() const { return amp != nullptr; }

    QMVariantPtr projectValue;
    QMVariantPtr ampValue;
    QMVariantPtr pathValue;
    AmpModel* amp = nullptr;
    SigPathModel* path = nullptr;
};
