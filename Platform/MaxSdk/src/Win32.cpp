#include "MaxSdk/Win32.h"

#include <sys/stat.h>

#include <cctype>

#include "MaxSdk/HostRecorder.h"

void InitializeCriticalSection(CRITICAL_SECTION* section) {
    if (section && !section->mutex) section->mutex = new std::recursive_mutex();
}

void EnterCriticalSection(CRITICAL_SECTION* section) {
    if (section && section->mutex) section->mutex->lock();
}

void LeaveCriticalSection(CRITICAL_SECTION* section) {
    if (section && section->mutex) section->mutex->unlock();
}

void DeleteCriticalSection(CRITICAL_SECTION* section) {
    if (!section) return;
    delete section->mutex;
    section->mutex = nullptr;
}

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
    mode = (attributes & FILE_ATTRIBUTE_READONLY) ? (mode & ~mode_t(S_IWUSR | S_IWGRP | S_IWOTH)) : (mode | S_IWUSR);
    return chmod(path, mode) == 0;
}

int _mbsicmp(const unsigned char* a, const unsigned char* b) {
    for (;; ++a, ++b) {
        int ca = std::tolower(*a), cb = std::tolower(*b);
        if (ca != cb || ca == 0) return ca - cb;
    }
}

int _ismbcspace(unsigned int c) { return c < 0x80 && std::isspace(static_cast<int>(c)); }

FILE* _fsopen(const char* name, const char* mode, int) { return std::fopen(name, mode); }

namespace {
int& Answer() {
    static int answer = IDOK;
    return answer;
}
}  // namespace

int MessageBox(HWND owner, const char* text, const char* caption, UINT type) {
    MaxSdk::Recorder().messageBoxes.push_back({owner, text ? text : "", caption ? caption : "", type});
    return Answer();
}

namespace MaxSdk {
void SetMessageBoxAnswer(int answer) { Answer() = answer; }
}  // namespace MaxSdk
