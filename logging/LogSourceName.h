#pragma once

#include <cstring>

/** The file name of a source path: the part after its last '/' or '\\' (stored
    paths may use either separator); the whole path when it has neither. */
inline const char* sourceFileName (const char* path)
{
    if (path == nullptr)
        return "";

    const char* name = path;

    for (const char* p = path; *p != '\0'; ++p)
        if (*p == '/' || *p == '\\')
            name = p + 1;

    return name;
}
