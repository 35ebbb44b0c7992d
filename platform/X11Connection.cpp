#include "X11Connection.h"

#include <X11/Xutil.h>

namespace zunt::platform
{
X11DisplayPtr openX11Display() { return X11DisplayPtr (XOpenDisplay (nullptr)); }

bool hasWindowClass (Display* display, Window window, const std::string& windowClass)
{
    XClassHint hint {};
    if (XGetClassHint (display, window, &hint) == 0)
        return false;
    const bool matches = (hint.res_name != nullptr && windowClass == hint.res_name)
                         || (hint.res_class != nullptr && windowClass == hint.res_class);
    XFree (hint.res_name);
    XFree (hint.res_class);
    return matches;
}
} // namespace zunt::platform
