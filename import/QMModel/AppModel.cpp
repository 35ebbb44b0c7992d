/*
 * Joins the project, browse path and bottom bar into one JSON document and takes the amp's id from
 * the browse path whenever that document is read. Loading a file first tries the document on
 * throwaway models, then reads it into the live tree, and finally loads the default amp over the
 * result. validate() checks the browse items against the amp folders on disk.
 */
#include "AppModel.h"

#include "AmpModel.h"
#include "BottomBarModel.h"
#include "BrowsePathModel.h"
#include "KnobDetents.h"
#include "PanelModel.h"
#include "ProjectModel.h"
#include "ZuntAmpHelper.h"

#include "Log.h"

namespace
{
/** The first browse item's amp id that is not empty. */
std::string firstAmpIdOf (BrowsePathModel& path)
{
    for (int i = 0, n = path.size(); i < n; ++i)
    {
        const QMVariantPtr item = path.at (i);
        if (QMModel* model = asModel (item); model != nullptr && ! model->getString ("ampId").empty())
            return model->getString ("ampId");
    }
    return {};
}

/** Whether the document reads into a model tree without a conversion error of the JSON library:
    read by fresh models that no engine is bound to, so nothing of the live tree moves. */
bool readsCleanly (const Json::Value& json)
{
    // Needed before the members are looked up below, which the JSON library allows only on an
    // object or null.
    if (! json.isObject())
        return false;
    try
    {
        ProjectModel project;
        // reset() comes first because it makes the child models from defaults(), which the
        // document is then read into.
        project.reset();
        project.deserializeJson (json["project"]);
        BottomBarModel bottomBar;
        bottomBar.reset();
        bottomBar.deserializeJson (json["bottomBar"]);
        BrowsePathModel browsePath;
        browsePath.reset();
        browsePath.deserializeJson (json["browsePath"]);
        return true;
    }
    catch (const Json::Exception& error)
    {
        log (__FILE__, __LINE__, "[ERROR] application model not read: %s", error.what());
        return false;
    }
}
} // namespace

AppModel::AppModel()
{
    log (__FILE__, __LINE__, "AppModel::AppModel()");
    // Done in the constructor, so the folder is set before a document is read through this model.
    KnobDetents::useConfigFolder (ZuntAmpHelper::getConfigFolder());
}

QMModel::AttributeMap AppModel::defaults() const
{
    // "previewing" is in neither key list below, so it is not saved and a document does not change
    // it.
    return { { "project", makeModelVariant<ProjectModel>() },
             { "browsePath", makeModelVariant<BrowsePathModel>() },
             { "bottomBar", makeModelVariant<BottomBarModel>() },
             { "previewing", makeVariant (false) } };
}

Json::Value AppModel::serializeToJson()
{
    return serializeJsonKeys ({ "bottomBar", "project", "browsePath" });
}

void AppModel::deserializeJson (const Json::Value& json)
{
    // All three parts are read before the amp id is looked up, since that id comes from the browse
    // path just read.
    deserializeJsonKeys ({ "project", "bottomBar", "browsePath" }, json);

    // Held for the rest of the reading, so a reset on another thread cannot free them meanwhile.
    const QMVariantPtr pathValue = get ("browsePath");
    const QMVariantPtr projectValue = get ("project");
    auto* path = dynamic_cast<BrowsePathModel*> (asModel (pathValue));
    auto* currentProject = dynamic_cast<ProjectModel*> (asModel (projectValue));
    const std::string ampId = path != nullptr ? firstAmpIdOf (*path) : std::string();
    if (ampId.empty() || currentProject == nullptr)
        return;
    const QMVariantPtr ampValue = currentProject->get ("amp");
    auto* amp = dynamic_cast<AmpModel*> (asModel (ampValue));
    if (amp == nullptr)
        return;
    // Replaces the id the project's amp had. Only the id and icon change here; the blocks stay as
    // the document gave them, and no amp folder is loaded.
    amp->set ("ampId", makeVariant (ampId), nullptr);
    if (PanelModel* panel = amp->controlPanel())
        panel->set ("iconImage", makeVariant (ZuntAmpHelper::ampIconDataUrl (ampId)), nullptr);
}

// Returns 0 as soon as one item's amp folder exists, 1 when there is no browse path or no item has
// an amp id, and 2 when ids exist but none has a folder. Items with the ids "", "a" (not
// installed) and "b" (installed) give 0. The result is meant to be read only with 2.
int AppModel::validate (ValidateResult& result)
{
    const QMVariantPtr pathValue = get ("browsePath");
    auto* path = dynamic_cast<BrowsePathModel*> (asModel (pathValue));
    if (path == nullptr)
        return 1;

    int code = 1;
    for (int i = 0, n = path->size(); i < n; ++i)
    {
        const QMVariantPtr item = path->at (i);
        QMModel* model = asModel (item);
        const std::string ampId = model != nullptr ? model->getString ("ampId") : std::string();
        if (ampId.empty())
            continue;
        const std::string folder = ZuntAmpHelper::getAmpFolder (ampId);
        if (ZuntAmpHelper::isFolder (folder))
            return 0;

        const QMVariantPtr projectValue = get ("project");
        auto* currentProject = dynamic_cast<ProjectModel*> (asModel (projectValue));
        const QMVariantPtr ampValue = currentProject != nullptr ? currentProject->get ("amp") : nullptr;
        QMModel* amp = asModel (ampValue);
        // The name comes from the project's current amp, not from the browse item. With several
        // missing items, the path of the last one remains.
        result.ampName = amp != nullptr ? amp->getString ("ampName") : std::string();
        result.path = folder;
        // The temporary text for a refused id lives until the end of this whole call, so its
        // c_str() is valid while it is logged.
        log (__FILE__, __LINE__, "[ERROR] Can not found the AMP: \"%s\" at path: %s", result.ampName.c_str(),
             folder.empty() ? ("(refused id " + ampId + ")").c_str() : folder.c_str());
        code = 2;
    }
    return code;
}

bool AppModel::loadFromFile (const std::string& path)
{
    // The factory file stands in only for a path that does not exist; a file that exists but does
    // not parse gives false.
    const std::string file = ZuntAmpHelper::exists (path) ? path : ZuntAmpHelper::getFactoryAppModelPath();
    Json::Value json;
    // The trial reading comes before the live one, so on false the live model has not changed.
    if (! ZuntAmpHelper::parseJson (ZuntAmpHelper::readFile (file), json) || ! readsCleanly (json))
    {
        log (__FILE__, __LINE__, "[ERROR] application model file not loaded: %s", file.c_str());
        return false;
    }

    const std::string ampId = ZuntAmpHelper::getDefaultAmpId();
    deserializeJson (json);

    const QMVariantPtr projectValue = get ("project");
    auto* currentProject = dynamic_cast<ProjectModel*> (asModel (projectValue));
    const QMVariantPtr ampValue = currentProject != nullptr ? currentProject->get ("amp") : nullptr;
    auto* amp = dynamic_cast<AmpModel*> (asModel (ampValue));
    // The document itself has been read by now, so from here on the answer is true whether or not
    // an amp can be loaded.
    if (amp == nullptr)
        return true;
    if (ampId.empty())
    {
        log (__FILE__, __LINE__, "[ERROR] no amp of the category file is installed: keeping the amp of %s", file.c_str());
        return true;
    }
    // load() throws before it changes the amp, so after a caught error the amp read from the
    // document is still whole and remains in use.
    try
    {
        amp->load (ampId);
    }
    catch (AmpModelExceptionType error)
    {
        log (__FILE__, __LINE__, "[ERROR] the default amp %s cannot be loaded (%d): keeping the amp of %s", ampId.c_str(), int (error),
             file.c_str());
    }
    return true;
}

ProjectModel* AppModel::project()
{
    // Null when the attribute is missing or of another type. The pointer is borrowed and ends with
    // the next reset, so code that may run beside one holds the value from get() instead.
    return dynamic_cast<ProjectModel*> (asModel (get ("project")));
}

BrowsePathModel* AppModel::browsePath()
{
    return dynamic_cast<BrowsePathModel*> (asModel (get ("browsePath")));
}

BottomBarModel* AppModel::bottomBar()
{
    return dynamic_cast<BottomBarModel*> (asModel (get ("bottomBar")));
}
