// Linked into every program of the sanitizer build only. OGRE's OpenGL render system keeps memory in
// its static data (the driver's extension names, what it set up at start) and OGRE unloads the plug-in
// when its root goes. LeakSanitizer checks at exit, no longer sees those pointers and reports the
// memory as leaked, with frames in a module that is gone, so no suppression can name it. Keeping that
// one plug-in mapped until the process ends leaves the memory reachable, as it is for any library
// that stays loaded; every other module is unloaded as before.
#define _GNU_SOURCE
#include <dlfcn.h>
#include <link.h>
#include <stddef.h>
#include <string.h>

int dlclose(void* handle)
{
    struct link_map* module = NULL;
    if (dlinfo(handle, RTLD_DI_LINKMAP, &module) == 0 && module != NULL && strstr(module->l_name, "/RenderSystem_GL.") != NULL)
        return 0;
    static int (*next)(void*) = NULL;
    if (next == NULL)
        next = (int (*)(void*))dlsym(RTLD_NEXT, "dlclose");
    return next(handle);
}
