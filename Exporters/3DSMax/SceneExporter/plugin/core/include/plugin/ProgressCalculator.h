#pragma once

#include <wx/string.h>

#include <string>
#include <vector>

namespace Quorvel {

// A tree of progress counters for one long operation: the owner holds the root, adds one child per
// kind of work, sets each child's unit count and adds units as they are done. A calculator with
// children reports the plain mean of its children, whatever their counts. Listeners on a calculator
// hear of every change at or below it.
class ProgressCalculator {
public:
    class ProgressChangeListener {
    public:
        virtual ~ProgressChangeListener() = default;
        // The calculator whose progress changed (the one that took units, not the listened one).
        virtual void OnProgressChanged(ProgressCalculator* calculator) = 0;
    };

    // A root: no parent, the given name (usually empty), progress and count 0.
    explicit ProgressCalculator(const wxString& name = wxString());
    virtual ~ProgressCalculator();

    ProgressCalculator(const ProgressCalculator&) = delete;
    ProgressCalculator& operator=(const ProgressCalculator&) = delete;

    // A new child, appended last and owned by this calculator.
    virtual ProgressCalculator* AddCalculator(const wxString& name);

    // Without children the stored fraction; with children their mean, stored and returned.
    float GetProgress();
    // Adds amount / count, kept within 0..1, and tells the listeners here and above, nearest first.
    // Nothing at all happens while the count is not above 0.
    void AddProgress(float amount);
    // Deletes the children and reports this calculator complete (count 1, progress 1) to the
    // listeners here and above.
    void Finish();
    // Each listener is kept once; listeners are not owned.
    void AddListener(ProgressChangeListener* listener);

    ProgressCalculator* GetRoot() const { return m_root; }
    ProgressCalculator* GetParent() const { return m_parent; }
    const wxString& GetName() const { return m_name; }
    // The name in UTF-8, for the progress lines, which are made in UTF-8.
    const std::string& GetUtf8Name() const { return m_utf8Name; }
    const std::vector<ProgressCalculator*>& GetChildren() const { return m_children; }

    // The number of units that make the whole; the owner sets it directly.
    float count = 0.0f;

private:
    ProgressCalculator(ProgressCalculator* parent, const wxString& name);

    ProgressCalculator* m_root;
    ProgressCalculator* m_parent;
    wxString m_name;
    std::string m_utf8Name;
    float m_progress = 0.0f;
    std::vector<ProgressCalculator*> m_children;
    std::vector<ProgressChangeListener*> m_listeners;
};

}  // namespace Quorvel
