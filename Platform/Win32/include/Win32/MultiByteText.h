#pragma once

// Byte-wise comparison ignoring ASCII case; <0, 0 or >0. Text is UTF-8, whose multi-byte sequences
// never contain ASCII bytes, so comparing byte by byte stays multi-byte aware.
int _mbsicmp(const unsigned char* a, const unsigned char* b);
