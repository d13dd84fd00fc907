/*
 * Keeps a tree of progress counters and tells listeners about each step. AddProgress changes the
 * stored fraction of one calculator, then walks the parent links up to the root and calls the
 * listeners of each level, while GetProgress works the other way and pulls the means up from the
 * children on demand.
 */
#include "plugin/ProgressCalculator.h"

#include <algorithm>

namespace Quorvel {

ProgressCalculator::ProgressCalculator(const wxString& name)
    : m_root(this), m_parent(nullptr), m_name(name), m_utf8Name(name.utf8_string()) {}

ProgressCalculator::ProgressCalculator(ProgressCalculator* parent, const wxString& name)
    : m_root(parent->m_root), m_parent(parent), m_name(name), m_utf8Name(name.utf8_string()) {}

ProgressCalculator::~ProgressCalculator() {
    for (ProgressCalculator* child : m_children) delete child;
}

ProgressCalculator* ProgressCalculator::AddCalculator(const wxString& name) {
    m_children.push_back(new ProgressCalculator(this, name));
    return m_children.back();
}

float ProgressCalculator::GetProgress() {
    if (m_children.empty()) return m_progress;
    const float share = 1.0f / static_cast<float>(m_children.size());
    float mean = 0.0f;
    // Two children at 1 and 0.5 give 0.5 + 0.25 = 0.75.
    for (ProgressCalculator* child : m_children) mean += child->GetProgress() * share;
    m_progress = mean;
    return m_progress;
}

void ProgressCalculator::AddProgress(float amount) {
    // Written as a negation so that a NaN count is turned away as well.
    if (!(count > 0.0f)) return;
    m_progress = std::min(1.0f, std::max(0.0f, m_progress + amount / count));
    for (ProgressCalculator* level = this; level; level = level->m_parent) {
        for (ProgressChangeListener* listener : level->m_listeners) listener->OnProgressChanged(this);
    }
}

void ProgressCalculator::Finish() {
    for (ProgressCalculator* child : m_children) delete child;
    m_children.clear();
    count = 1.0f;
    // Starting again from 0 with a count of 1 makes the call below land on exactly 1.
    m_progress = 0.0f;
    AddProgress(1.0f);
}

void ProgressCalculator::AddListener(ProgressChangeListener* listener) {
    if (std::find(m_listeners.begin(), m_listeners.end(), listener) == m_listeners.end()) {
        m_listeners.push_back(listener);
    }
}

}  // namespace Quorvel
