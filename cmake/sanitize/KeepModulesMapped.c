// Linked into every program of the sanitizer build only. Some modules that are loaded and unloaded
// at run time keep memory in their static data: OGRE's OpenGL render system (the driver's extension
// names, what it set up at start), OGRE's FreeImage codec (what the FreeImage library allocates when
// it starts) and Mesa's DRI driver (its screen's tables, unloaded with the GL context). LeakSanitizer
// checks at exit, no longer sees those pointers and reports the memory as leaked, with frames in a
// module that is gone, so no suppression can name it. Keeping these modules mapped until the process
// ends leaves the memory reachable, as it is for any library that stays loaded; every other module
// is unloaded as before.
#define _GNU_SOURCE
#include <dlfcn.h>
#include <link.h>
#include <stddef.h>
#include <string.h>

static int KeptMapped(const char* path)
{
    return strstr(path, "/RenderSystem_GL.") != NULL || strstr(path, "/Codec_FreeImage.") != NULL ||
           strstr(path, "/dri/") != NULL;
}

int dlclose(void* handle)
{
    struct link_map* module = NULL;
    if (dlinfo(handle, RTLD_DI_LINKMAP, &module) == 0 && module != NULL && KeptMapped(module->l_name))
        return 0;
    static int (*next)(void*) = NULL;
    if (next == NULL)
        next = (int (*)(void*))dlsym(RTLD_NEXT, "dlclose");
    return next(handle);
}
