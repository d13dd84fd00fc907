/*
 * Answers the Win32 key and cursor calls from process-wide state that the host sets: a key query
 * goes to the installed source, and ShowCursor moves one counter whose sign decides whether the
 * cursor shows.
 */
#include "MaxSdk/Win32.h"

#include <utility>

namespace {

MaxSdk::KeyStateSource& KeySource() {
    static MaxSdk::KeyStateSource source;
    return source;
}

std::function<void(bool)>& CursorHook() {
    static std::function<void(bool)> hook;
    return hook;
}

int& CursorCount() {
    static int count = 0;
    return count;
}

}  // namespace

SHORT GetAsyncKeyState(int key) {
    const MaxSdk::KeyStateSource& source = KeySource();
    return source && source(key) ? static_cast<SHORT>(0x8000) : SHORT(0);
}

int ShowCursor(BOOL show) {
    const bool wasShown = CursorCount() >= 0;
    CursorCount() += show ? 1 : -1;
    const bool shown = CursorCount() >= 0;
    // The hook hears of a crossing between 0 and -1; a step from 0 to 1 is silent.
    if (shown != wasShown && CursorHook()) CursorHook()(shown);
    return CursorCount();
}

namespace MaxSdk {

void SetKeyStateSource(KeyStateSource source) { KeySource() = std::move(source); }

void SetCursorDisplayHook(std::function<void(bool shown)> hook) { CursorHook() = std::move(hook); }

int GetCursorDisplayCount() { return CursorCount(); }

}  // namespace MaxSdk
