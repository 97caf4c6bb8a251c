#pragma once

#include <langinfo.h>
#include <locale.h>

#include <clocale>
#include <cstdlib>
#include <cstring>

namespace desktop {

// A JVM takes the encoding of file names from the locale that the environment names when it starts,
// and no option changes it: under the C or POSIX locale, or one that is not installed, it cannot name
// a file outside ASCII. Where the environment's character type is not UTF-8, this asks for that of
// C.UTF-8, which the C library always has, keeping the other categories where it can. Call it before
// the JVM starts, while no other thread reads the environment.
inline void useUtf8FileNames() {
    const char* everything = std::getenv("LC_ALL");
    locale_t asked = newlocale(LC_ALL_MASK, "", static_cast<locale_t>(nullptr));
    if (asked == static_cast<locale_t>(nullptr)) {
        setenv("LC_ALL", "C.UTF-8", 1);
        return;
    }
    const bool utf8 = std::strcmp(nl_langinfo_l(CODESET, asked), "UTF-8") == 0;
    freelocale(asked);
    if (!utf8) {
        setenv(everything != nullptr && *everything != '\0' ? "LC_ALL" : "LC_CTYPE", "C.UTF-8", 1);
    }
}

} // namespace desktop
