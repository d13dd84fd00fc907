/*
 * Reads a file in blocks of 65536 bytes until fread returns 0, then lets ferror tell the end from
 * a failure. Bytes read before a failure stay in the vector.
 */
#include "WholeFile.h"

#include <cstdio>
#include <memory>

namespace Quorvel {

bool ReadWholeFile(const std::string& path, std::vector<unsigned char>& bytes)
{
    bytes.clear();
    std::unique_ptr<FILE, int (*)(FILE*)> file(std::fopen(path.c_str(), "rb"), std::fclose);
    if (!file)
        return false;
    unsigned char buffer[65536];
    size_t count;
    while ((count = std::fread(buffer, 1, sizeof buffer, file.get())) > 0)
        bytes.insert(bytes.end(), buffer, buffer + count);
    return !std::ferror(file.get());
}

}  // namespace Quorvel
