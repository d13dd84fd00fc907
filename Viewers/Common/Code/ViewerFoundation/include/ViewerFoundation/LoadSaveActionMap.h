#pragma once

#include "ViewerFoundation/ActionMap.h"
#include "ViewerFoundation/ActionNameTable.h"
#include "ViewerFoundation/ControlsFile.h"

#include <string>

namespace Quorvel
{
    // An action map whose mappings and tuning are kept in a controls file.
    template <typename ActionID, typename Events>
    class LoadSaveActionMap : public ActionMap<ActionID, Events>
    {
    public:
        // Appends what the file holds; false, with nothing changed, when it cannot be parsed.
        virtual bool Load(const std::string& fileName) { return ControlsFile::Load(*this, GetActionNames(), fileName); }

        // A failure to write leaves the old file in place and is logged, not reported.
        virtual void Save(const std::string& fileName) { ControlsFile::Save(*this, GetActionNames(), fileName); }

        virtual const ActionNameEntry* GetActionNames() const = 0;
    };
}
