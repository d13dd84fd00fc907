// Host of the shared precompiled headers; it compiles nothing of its own.
