/*
 * Provides a few Win32 calls on top of the standard library: critical sections, file opening and
 * message boxes that open no window. Each box is recorded, then answered with the preset answer
 * or, when unattended, printed to stderr and answered by its default button.
 */
#include "MaxSdk/Win32.h"

#include <cctype>
#include <cstdio>

#include "MaxSdk/HostRecorder.h"

void InitializeCriticalSection(CRITICAL_SECTION* section) {
    // A repeated call keeps the existing mutex, which may be locked. The pointer must be null
    // before the first call.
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

// Bytes from 0x80 up are never spaces here.
int _ismbcspace(unsigned int c) { return c < 0x80 && std::isspace(static_cast<int>(c)); }

FILE* _fsopen(const char* name, const char* mode, int) { return std::fopen(name, mode); }

namespace {
int& Answer() {
    static int answer = IDOK;
    return answer;
}

bool& Unattended() {
    static bool unattended = false;
    return unattended;
}

// The answer a person would give by pressing Enter.
int DefaultAnswer(UINT type) {
    // The low four bits name the button set and must match as a whole.
    if ((type & 0xF) == MB_YESNO) return (type & MB_DEFBUTTON2) ? IDNO : IDYES;
    return IDOK;
}
}  // namespace

int MessageBox(HWND owner, const char* text, const char* caption, UINT type) {
    MaxSdk::Recorder().messageBoxes.push_back({owner, text ? text : "", caption ? caption : "", type});
    if (!Unattended()) return Answer();
    std::fprintf(stderr, "%s: %s\n", caption ? caption : "", text ? text : "");
    return DefaultAnswer(type);
}

namespace MaxSdk {
void SetMessageBoxAnswer(int answer) { Answer() = answer; }
void SetUnattended(bool unattended) { Unattended() = unattended; }
bool IsUnattended() { return Unattended(); }
int CancelFileDialog(const char* title) {
    std::fprintf(stderr, "file dialog '%s' cancelled\n", title ? title : "");
    return IDCANCEL;
}
}  // namespace MaxSdk
