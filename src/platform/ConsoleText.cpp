/*
 * On Windows, switches console output to UTF-8 while the object lives and then restores the
 * earlier code page; elsewhere it does nothing.
 */
#include "platform/ConsoleText.h"

#ifdef _WIN32
#include <windows.h>

Utf8Console::Utf8Console() : previousCodePage_(GetConsoleOutputCP()) {
    SetConsoleOutputCP(CP_UTF8);
}

Utf8Console::~Utf8Console() {
    if (previousCodePage_ != 0) {
        SetConsoleOutputCP(previousCodePage_);
    }
}

#else

Utf8Console::Utf8Console() = default;
Utf8Console::~Utf8Console() = default;

#endif
