#pragma once

#include <vector>

#include "materials/QuorvelMaterialMessage.h"

namespace QuorvelTest {

// Keeps every material message delivered to it, with its levels.
struct MessageRecorder : Quorvel::QuorvelMaterialMessage::Listener {
    void OnMaterialMessage(const Quorvel::QuorvelMaterialMessage& message) override { messages.push_back(message); }

    std::vector<Quorvel::QuorvelMaterialMessage> messages;
};

// A recorder listening, with messages enabled, for its lifetime.
struct RecordingListener : MessageRecorder {
    RecordingListener() {
        Quorvel::SetMaterialMessagesEnabled(true);
        Quorvel::QuorvelMaterialMessage::AddListener(this);
    }
    ~RecordingListener() override {
        Quorvel::QuorvelMaterialMessage::RemoveListener(this);
        Quorvel::SetMaterialMessagesEnabled(false);
    }
};

}  // namespace QuorvelTest
