#include "MaxSdk/Win32.h"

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
