// Linked into every program of the sanitizer build only. Two OGRE plug-ins keep memory in static
// data: the OpenGL render system (the driver's extension names, what it set up at start) and the
// FreeImage codec (what the FreeImage library allocates when it starts). OGRE unloads its plug-ins
// when its root goes. LeakSanitizer checks at exit, no longer sees those pointers and reports the
// memory as leaked, with frames in a module that is gone, so no suppression can name it. Keeping these
// plug-ins mapped until the process ends leaves the memory reachable, as it is for any library that
// stays loaded; every other module is unloaded as before.
#define _GNU_SOURCE
#include <dlfcn.h>
#include <link.h>
#include <stddef.h>
#include <string.h>

static int KeptMapped(const char* path)
{
    return strstr(path, "/RenderSystem_GL.") != NULL || strstr(path, "/Codec_FreeImage.") != NULL;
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
