/*
 * Decides whether a path stays within a folder by resolving both to canonical form and comparing
 * them element by element. A failure to resolve either one counts as outside.
 */
#include "PathConfinement.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace PathConfinement
{
bool isInside (const std::string& path, const std::string& root)
{
    namespace fs = std::filesystem;
    if (path.empty() || root.empty() || ! fs::path (path).is_absolute())
        return false;
    std::error_code error;
    const auto resolve = [&error] (const std::string& text) {
        fs::path resolved = fs::weakly_canonical (fs::path (text), error);
        // A trailing separator leaves an empty last element.
        if (resolved.has_parent_path() && resolved.filename().empty())
            resolved = resolved.parent_path();
        return resolved;
    };
    const fs::path resolved = resolve (path);
    if (error)
        return false;
    const fs::path folder = resolve (root);
    if (error)
        return false;
    // Whole elements are compared, not characters: with root "/data/user", the path
    // "/data/user2/a" differs at "user2", though its text starts with the root's. The second
    // condition below rejects the root itself.
    const auto [outer, inner] = std::mismatch (folder.begin(), folder.end(), resolved.begin(), resolved.end());
    return outer == folder.end() && inner != resolved.end();
}
} // namespace PathConfinement
