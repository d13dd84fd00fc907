#pragma once

#include <cstddef>
#include <vector>

#include "MaxSdk/MaxTypes.h"
#include "MaxSdk/PostLoad.h"

typedef int IOResult;
#define IO_OK 0
#define IO_END 1
#define IO_ERROR 2

namespace MaxSdk {

// One chunk of a plug-in's own saved data: an id, its bytes and the chunks nested in it.
struct DataChunk {
    USHORT id = 0;
    std::vector<unsigned char> data;
    std::vector<DataChunk> children;
};

}  // namespace MaxSdk

// What a plug-in class writes beside its references and parameter blocks when the host saves it:
// chunks, opened and closed in pairs, holding bytes or further chunks.
class ISave {
public:
    void BeginChunk(USHORT id);
    // Closes the chunk opened last; one without an open chunk is refused.
    IOResult EndChunk();
    // Adds the bytes to the open chunk; without one nothing is written and the result is IO_ERROR.
    IOResult Write(const void* buffer, ULONG bytes, ULONG* written);

    // The chunks written at the top level; false while a chunk is still open or after a refused call.
    bool Complete() const { return open_.empty() && !faulty_; }
    const std::vector<MaxSdk::DataChunk>& Chunks() const { return chunks_; }

private:
    std::vector<MaxSdk::DataChunk> chunks_;
    // The path to the open chunk, as indices from the top level down.
    std::vector<std::size_t> open_;
    bool faulty_ = false;
    MaxSdk::DataChunk* Open();
};

// What a loading object is handed: its saved chunks, and the registration of work for after the load.
// OpenChunk enters the next chunk of the current level (IO_END when none is left), Read takes its
// bytes in order, CloseChunk leaves it for the next one. One ILoad serves a whole read; the reader
// points it at each object's chunks before calling the object's Load.
class ILoad {
public:
    explicit ILoad(const std::vector<MaxSdk::DataChunk>* chunks = nullptr) { SetChunks(chunks); }
    // Abandons the callbacks that never ran.
    ~ILoad();
    ILoad(const ILoad&) = delete;
    ILoad& operator=(const ILoad&) = delete;
    // Starts reading these chunks (which must outlive the reading; null for none) from the first.
    void SetChunks(const std::vector<MaxSdk::DataChunk>* chunks);

    void RegisterPostLoadCallback(PostLoadCallback* callback);
    // Runs every registered callback by priority (registration order within one priority) and forgets
    // them; callbacks registered meanwhile run in the same round.
    void RunPostLoadCallbacks();

    IOResult OpenChunk();
    IOResult CloseChunk();
    // The open chunk's id and byte count; 0 with no open chunk.
    USHORT CurChunkID() const { return open_.empty() ? 0 : open_.back().chunk->id; }
    ULONG CurChunkLength() const { return open_.empty() ? 0 : ULONG(open_.back().chunk->data.size()); }
    // Copies the next bytes of the open chunk; IO_ERROR when fewer than asked are left (read tells how
    // many were copied).
    IOResult Read(void* buffer, ULONG bytes, ULONG* read);

private:
    struct Level {
        const std::vector<MaxSdk::DataChunk>* chunks;
        std::size_t next;
    };
    struct OpenChunkState {
        const MaxSdk::DataChunk* chunk;
        std::size_t position;
    };
    static const std::vector<MaxSdk::DataChunk>& NoChunks();
    std::vector<Level> levels_;
    std::vector<OpenChunkState> open_;
    std::vector<PostLoadCallback*> callbacks_;
};
