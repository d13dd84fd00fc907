/*
 * Hands material messages to registered listeners while delivery is switched on. The listener list
 * and the switch are function-local statics, so each exists from its first use whatever the order
 * of static initialization. The switch starts off, and Deliver drops messages until
 * SetMaterialMessagesEnabled(true) is called. The list holds plain pointers and owns none of them,
 * so a listener has to be removed before it is destroyed.
 */
#include "materials/QuorvelMaterialMessage.h"

#include <algorithm>
#include <vector>

namespace Quorvel {

namespace {

std::vector<QuorvelMaterialMessage::Listener*>& Listeners() {
    static std::vector<QuorvelMaterialMessage::Listener*> listeners;
    return listeners;
}

bool& Enabled() {
    static bool enabled = false;
    return enabled;
}

}  // namespace

QuorvelMaterialMessage QuorvelMaterialMessage::Parameter(int kind, int attribute, int tabIndex) {
    QuorvelMaterialMessage message;
    message.kind = kind;
    message.attribute = attribute;
    message.tabIndex = tabIndex;
    return message;
}

void QuorvelMaterialMessage::AddListener(Listener* listener) {
    auto& listeners = Listeners();
    if (listener && std::find(listeners.begin(), listeners.end(), listener) == listeners.end())
        listeners.push_back(listener);
}

void QuorvelMaterialMessage::RemoveListener(Listener* listener) {
    auto& listeners = Listeners();
    listeners.erase(std::remove(listeners.begin(), listeners.end(), listener), listeners.end());
}

void QuorvelMaterialMessage::Deliver(const QuorvelMaterialMessage& message) {
    if (!Enabled()) return;
    // Walk a copy: a listener may remove itself or another while it is called.
    std::vector<Listener*> walk = Listeners();
    for (Listener* listener : walk) {
        const auto& current = Listeners();
        // A listener removed earlier in this same walk is skipped, so its pointer is no longer
        // called; one added during the walk waits for the next message.
        if (std::find(current.begin(), current.end(), listener) == current.end()) continue;
        listener->OnMaterialMessage(message);
    }
}

bool MaterialMessagesEnabled() { return Enabled(); }

void SetMaterialMessagesEnabled(bool enabled) { Enabled() = enabled; }

}  // namespace Quorvel
