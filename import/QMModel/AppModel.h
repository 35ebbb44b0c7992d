#pragma once

#include "QMModel.h"

class BottomBarModel;
class BrowsePathModel;
class ProjectModel;

/** The root of one processor instance's state: the project with the current amp ("project"), the
    bottom bar ("bottomBar"), the amp browser's path ("browsePath") and whether the page is
    previewing an amp ("previewing", never written to JSON). Its JSON, the instance file's and the
    processor state's text, is {"bottomBar", "project", "browsePath"}.

    Constructing one points the process-wide knob detents at the page set's "Config" folder.
    Threads: any thread (the QMModel rules). */
class AppModel : public QMModel
{
public:
    /** What validate found missing. */
    struct ValidateResult
    {
        std::string ampName;
        std::string path;
    };

    AppModel();

    AttributeMap defaults() const override;
    std::string toString() const override { return "Zunt Desktop"; }
    /** Project, bottom bar, browse path, in that order; then the amp takes the id of the first
        browse item that names one, and its panel that amp's icon. */
    void deserializeJson (const Json::Value& json) override;
    Json::Value serializeToJson() override;

    /** Whether an amp the browse path names is installed: 0 when one's folder exists; 2 when items
        name amps but none exists (result: the amp's name and the last missing folder); 1 when no
        item names an amp. */
    virtual int validate (ValidateResult& result);

    /** Reads the file at path, or the page set's default model when there is none, then loads the
        first amp the page set's category file lists that is installed. False, the model as it was,
        when the file does not parse or cannot be read into the model. Never throws: an amp that
        cannot be loaded (or no installed amp at all) leaves the file's amp, with a log line. */
    bool loadFromFile (const std::string& path);

    /** Borrowed: valid until the next reset. */
    ProjectModel* project();
    BrowsePathModel* browsePath();
    BottomBarModel* bottomBar();
};
