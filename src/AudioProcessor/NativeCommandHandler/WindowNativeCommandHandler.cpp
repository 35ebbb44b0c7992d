#include "WindowNativeCommandHandler.h"

WindowNativeCommandHandler::WindowNativeCommandHandler()
{
    registerCommands ({ { "SetSize", [] (NativeContext&) {} } }, Runs::onMessageThread);
}
