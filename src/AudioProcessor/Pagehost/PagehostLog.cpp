#include "PagehostLog.h"

#include "LogFolder.h"

#include <glog/logging.h>


std::string getLogFolder()
{
    return LogFolder::userLogFolder();
}

void initPagehostLog (const char* programName)
{
    // The user's own folder, made owner-only; when it cannot be trusted glog writes no files.
    const std::string folder = LogFolder::prepareUserLogFolder();
    if (folder.empty())
        FLAGS_logtostderr = true;
    FLAGS_log_dir = folder;
    FLAGS_logbufsecs = 0;
    FLAGS_max_log_size = 10; // MB per file
    google::InitGoogleLogging (programName);
}

void shutdownPagehostLog()
{
    google::ShutdownGoogleLogging();
}
