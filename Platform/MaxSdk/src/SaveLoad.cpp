/*
 * Saves and loads a tree of chunks held in memory, each with an id, bytes and child chunks. ISave
 * remembers the open chunk as a path of indices from the top level, while ILoad keeps a stack of
 * open chunks and a stack of sibling lists that grow and shrink together.
 */
#include "MaxSdk/SaveLoad.h"

#include <algorithm>
#include <cstring>

using MaxSdk::DataChunk;

// Follows the index path down: {1, 0} leads to the first child of the second top-level chunk. Null
// means no chunk is open.
DataChunk* ISave::Open() {
    if (open_.empty()) return nullptr;
    DataChunk* chunk = &chunks_[open_[0]];
    for (std::size_t level = 1; level < open_.size(); ++level) chunk = &chunk->children[open_[level]];
    return chunk;
}

void ISave::BeginChunk(USHORT id) {
    DataChunk* parent = Open();
    std::vector<DataChunk>& siblings = parent ? parent->children : chunks_;
    siblings.emplace_back();
    siblings.back().id = id;
    open_.push_back(siblings.size() - 1);
}

IOResult ISave::EndChunk() {
    if (open_.empty()) {
        faulty_ = true;
        return IO_ERROR;
    }
    open_.pop_back();
    return IO_OK;
}

IOResult ISave::Write(const void* buffer, ULONG bytes, ULONG* written) {
    DataChunk* chunk = Open();
    if (written) *written = 0;
    // A null buffer is accepted for zero bytes. Successive writes to one chunk are joined end to
    // end.
    if (!chunk || (!buffer && bytes > 0)) {
        faulty_ = true;
        return IO_ERROR;
    }
    const auto* first = static_cast<const unsigned char*>(buffer);
    chunk->data.insert(chunk->data.end(), first, first + bytes);
    if (written) *written = bytes;
    return IO_OK;
}

const std::vector<DataChunk>& ILoad::NoChunks() {
    static const std::vector<DataChunk> none;
    return none;
}

ILoad::~ILoad() {
    // These are the callbacks that RunPostLoadCallbacks has not taken.
    for (PostLoadCallback* callback : callbacks_) callback->Abandon();
}

void ILoad::SetChunks(const std::vector<DataChunk>* chunks) {
    // Only a pointer is kept, so the caller's tree must outlive the loading.
    levels_.assign(1, {chunks ? chunks : &NoChunks(), 0});
    open_.clear();
}

void ILoad::RegisterPostLoadCallback(PostLoadCallback* callback) {
    if (callback) callbacks_.push_back(callback);
}

void ILoad::RunPostLoadCallbacks() {
    while (!callbacks_.empty()) {
        std::vector<PostLoadCallback*> round;
        // Emptying the list first lets a callback register more; those run in a further round.
        // Lower priority numbers go first, equal ones in order of registration.
        round.swap(callbacks_);
        std::stable_sort(round.begin(), round.end(),
                         [](PostLoadCallback* a, PostLoadCallback* b) { return a->Priority() < b->Priority(); });
        for (PostLoadCallback* callback : round) callback->proc(this);
    }
}

IOResult ILoad::OpenChunk() {
    Level& level = levels_.back();
    if (level.next >= level.chunks->size()) return IO_END;
    const DataChunk& chunk = (*level.chunks)[level.next];
    open_.push_back({&chunk, 0});
    levels_.push_back({&chunk.children, 0});
    return IO_OK;
}

IOResult ILoad::CloseChunk() {
    if (open_.empty()) return IO_ERROR;
    open_.pop_back();
    levels_.pop_back();
    // The parent's position moves on here rather than in OpenChunk, so children left unread are
    // skipped with their chunk.
    ++levels_.back().next;
    return IO_OK;
}

IOResult ILoad::Read(void* buffer, ULONG bytes, ULONG* read) {
    if (read) *read = 0;
    if (open_.empty()) return IO_ERROR;
    OpenChunkState& state = open_.back();
    // With 5 bytes left, a request for 8 copies 5, reports 5 and returns IO_ERROR.
    std::size_t count = std::min<std::size_t>(bytes, state.chunk->data.size() - state.position);
    if (count > 0) std::memcpy(buffer, state.chunk->data.data() + state.position, count);
    state.position += count;
    if (read) *read = ULONG(count);
    return count == bytes ? IO_OK : IO_ERROR;
}
