/*
 * Builds a zip archive in memory in one pass over the entries. Each entry's local header, name and
 * raw bytes go straight into the archive, while a matching central directory record gathers in a
 * second string. The directory is then appended, followed by the end record that tells a reader
 * where it starts.
 */
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace RendererTest {

// A zip archive of uncompressed entries, enough for OGRE's zip archive to index and read.
inline std::string StoredZip(const std::vector<std::pair<std::string, std::string>>& entries) {
    auto crc32 = [](const std::string& bytes) {
        std::uint32_t crc = 0xFFFFFFFFu;
        // Read as unsigned, since a negative char would flip the upper bits of the checksum as
        // well.
        for (unsigned char byte : bytes) {
            crc ^= byte;
            // The subtraction gives all ones when the low bit is set and zero otherwise, which
            // applies the polynomial without a branch.
            for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
        }
        return ~crc;
    };
    // Writes the low byte first, as zip requires: 0x04034b50 comes out as 50 4B 03 04.
    auto put = [](std::string& out, std::uint32_t value, int bytes) {
        for (int i = 0; i < bytes; ++i) out += static_cast<char>((value >> (8 * i)) & 0xFF);
    };
    std::string archive;
    std::string directory;
    for (const auto& [name, data] : entries) {
        // Taken before the local header is written, because the directory record must point at
        // that header.
        const std::uint32_t offset = static_cast<std::uint32_t>(archive.size());
        const std::uint32_t crc = crc32(data);
        const std::uint32_t size = static_cast<std::uint32_t>(data.size());
        const std::uint32_t length = static_cast<std::uint32_t>(name.size());
        put(archive, 0x04034b50u, 4);
        put(archive, 20, 2), put(archive, 0, 2), put(archive, 0, 2), put(archive, 0, 2), put(archive, 0x21, 2);
        // The size appears twice because stored data is as long compressed as uncompressed.
        put(archive, crc, 4), put(archive, size, 4), put(archive, size, 4), put(archive, length, 2), put(archive, 0, 2);
        archive += name + data;
        put(directory, 0x02014b50u, 4);
        put(directory, 20, 2), put(directory, 20, 2), put(directory, 0, 2), put(directory, 0, 2), put(directory, 0, 2);
        put(directory, 0x21, 2), put(directory, crc, 4), put(directory, size, 4), put(directory, size, 4);
        put(directory, length, 2), put(directory, 0, 2), put(directory, 0, 2), put(directory, 0, 2), put(directory, 0, 2);
        put(directory, 0, 4), put(directory, offset, 4);
        directory += name;
    }
    const std::uint32_t directoryOffset = static_cast<std::uint32_t>(archive.size());
    archive += directory;
    put(archive, 0x06054b50u, 4);
    put(archive, 0, 2), put(archive, 0, 2), put(archive, static_cast<std::uint32_t>(entries.size()), 2);
    put(archive, static_cast<std::uint32_t>(entries.size()), 2), put(archive, static_cast<std::uint32_t>(directory.size()), 4);
    put(archive, directoryOffset, 4), put(archive, 0, 2);
    return archive;
}

}  // namespace RendererTest
