#pragma once

#include <string>

/** Where a path from the page really leads: with every "..", "." and symbolic link resolved as far
    as the path exists, so neither a "../" nor a link inside a folder can reach out of it.

    Any thread: no state. */
namespace PathConfinement
{
/** Whether path lies strictly inside the folder root (root itself is not inside). False for an
    empty or relative path. */
bool isInside (const std::string& path, const std::string& root);
} // namespace PathConfinement
