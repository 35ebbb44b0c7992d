#include "PagehostLog.h"

#include "SystemFolders.h"

#include <glog/logging.h>

#include <filesystem>

std::string getLogFolder()
{
    return zunt::platform::getTempFolder() + "/Zunt/Log";
}

void initPagehostLog (const char* programName)
{
    const std::string folder = getLogFolder();
    std::error_code ignored;
    std::filesystem::create_directories (folder, ignored);

    FLAGS_log_dir = folder;
    FLAGS_logbufsecs = 0;
    FLAGS_max_log_size = 10; // MB per file
    google::InitGoogleLogging (programName);
}

void shutdownPagehostLog()
{
    google::ShutdownGoogleLogging();
}
