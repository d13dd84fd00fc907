/*
 * Maps the two Win32 attribute calls onto the file's mode bits, read by stat and written by chmod.
 */
#include "Win32/FileAttributes.h"

#include <sys/stat.h>

DWORD GetFileAttributesA(const char* path) {
    struct stat info;
    if (!path || stat(path, &info) != 0) return INVALID_FILE_ATTRIBUTES;
    DWORD attributes = S_ISDIR(info.st_mode) ? FILE_ATTRIBUTE_DIRECTORY : FILE_ATTRIBUTE_ARCHIVE;
    if (!(info.st_mode & S_IWUSR)) attributes |= FILE_ATTRIBUTE_READONLY;
    return attributes;
}

BOOL SetFileAttributesA(const char* path, DWORD attributes) {
    struct stat info;
    if (!path || stat(path, &info) != 0) return FALSE;
    mode_t mode = info.st_mode & 07777;
    // Mode 0664 becomes 0444 when set; clearing then gives 0644, as only the owner's bit returns.
    mode = (attributes & FILE_ATTRIBUTE_READONLY) ? (mode & ~mode_t(S_IWUSR | S_IWGRP | S_IWOTH)) : (mode | S_IWUSR);
    return chmod(path, mode) == 0;
}
