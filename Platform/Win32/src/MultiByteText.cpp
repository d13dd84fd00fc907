/*
 * Walks both strings together until lowered bytes differ or both reach their NUL.
 */
#include "Win32/MultiByteText.h"

#include <cctype>

int _mbsicmp(const unsigned char* a, const unsigned char* b) {
    for (;; ++a, ++b) {
        int ca = std::tolower(*a), cb = std::tolower(*b);
        if (ca != cb || ca == 0) return ca - cb;
    }
}
