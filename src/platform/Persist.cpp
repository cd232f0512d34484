/*
 * Asks the web page to save its files; does nothing elsewhere.
 */
#include "platform/Persist.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

void PersistDataDirectory() {
#ifdef __EMSCRIPTEN__
    EM_ASM({
        if (Module.jkbPersist) Module.jkbPersist();
    });
#endif
}
