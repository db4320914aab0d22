#include "control/utf8_locale.hpp"

#include <clocale>
#include <cstdlib>
#include <cstring>
#include <langinfo.h>

namespace kelvane::control {

void preferUtf8Locale() {
    const char* all = std::getenv("LC_ALL");
    if ((all != nullptr && *all != '\0') || std::setlocale(LC_ALL, "") == nullptr) {
        return;
    }
    const char* codeset = nl_langinfo(CODESET);
    if (codeset != nullptr && std::strcmp(codeset, "UTF-8") == 0) {
        return;
    }
    // Only a locale the C library has; the environment carries it to the program this one
    // starts, and to Qt's own reading of it.
    if (std::setlocale(LC_CTYPE, "C.UTF-8") != nullptr) {
        setenv("LC_CTYPE", "C.UTF-8", 1);
    }
}

} // namespace kelvane::control
