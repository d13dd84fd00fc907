#pragma once

#include <cstdint>
#include <cstdio>
#include <functional>
#include <mutex>

#include "MaxSdk/MaxTypes.h"
#include "Win32/FileAttributes.h"
#include "Win32/MultiByteText.h"

// The few Win32 services the plug-in calls directly, on POSIX.

// Critical sections are recursive, as on Windows.
struct CRITICAL_SECTION {
    std::recursive_mutex* mutex = nullptr;
};
void InitializeCriticalSection(CRITICAL_SECTION* section);
void EnterCriticalSection(CRITICAL_SECTION* section);
void LeaveCriticalSection(CRITICAL_SECTION* section);
void DeleteCriticalSection(CRITICAL_SECTION* section);

int _ismbcspace(unsigned int c);
#define _SH_DENYNO 0x40
// A shared open; "w" truncates as with fopen.
FILE* _fsopen(const char* name, const char* mode, int shareFlag);

// Message boxes go through one seam: every box is recorded (owner, text, caption, type) and answered
// with the scripted answer, IDOK unless a test sets another.
#define MB_OK 0x00000000
#define MB_OKCANCEL 0x00000001
#define MB_YESNO 0x00000004
#define MB_ICONEXCLAMATION 0x00000030
#define MB_DEFBUTTON2 0x00000100
#define MB_ICONINFORMATION 0x00000040
#define IDOK 1
#define IDCANCEL 2
#define IDYES 6
#define IDNO 7
int MessageBox(HWND owner, const char* text, const char* caption, UINT type);

namespace MaxSdk {
void SetMessageBoxAnswer(int answer);
// A host with no person at it (the host program): every message box and file dialog is also printed
// on standard error ("<caption>: <text>"), message boxes take their default answer and file dialogs
// are cancelled.
void SetUnattended(bool unattended);
bool IsUnattended();
// A file dialog of a host with no person: printed ("file dialog '<title>' cancelled"); IDCANCEL.
int CancelFileDialog(const char* title);
}  // namespace MaxSdk

// The keyboard and the pointer as the plug-in's views read and hide them. Keys are Win32 virtual-key
// codes (letters and digits are their upper-case characters); the key state comes from a source the
// host installs over its toolkit, or a test installs to press keys without a person. Without a
// source every key is up.
#define VK_PRIOR 0x21
#define VK_NEXT 0x22
#define VK_LEFT 0x25
#define VK_UP 0x26
#define VK_RIGHT 0x27
#define VK_DOWN 0x28
typedef std::int16_t SHORT;
// The key's state: the high bit set while it is down, else 0.
SHORT GetAsyncKeyState(int key);
// Counts as Win32 does (the pointer shows while the count is at least 0) and answers the new count;
// the host's pointer hook learns each change between shown and hidden.
int ShowCursor(BOOL show);

namespace MaxSdk {
using KeyStateSource = std::function<bool(int key)>;
// An empty source takes every key up again.
void SetKeyStateSource(KeyStateSource source);
// Told true when the pointer shows again, false when it hides.
void SetCursorDisplayHook(std::function<void(bool shown)> hook);
int GetCursorDisplayCount();
}  // namespace MaxSdk
