#pragma once

#include "dialogs/MaxDialog.h"

namespace Quorvel {

// Template 528: the technique, pass and texture unit (1 to 16 each) the host's render-to-texture
// destination of the selected objects' materials is set to.
class Set3DSMaxRenderToTextureDestinationsDialog : public MaxDialog {
public:
    static constexpr int TemplateId = 528;
    INT_PTR HandleMessage(UINT message, WPARAM wParam, LPARAM lParam, bool& handled) override;

    ISpinnerControl* techniqueSpinner = nullptr;
    ISpinnerControl* passSpinner = nullptr;
    ISpinnerControl* textureUnitSpinner = nullptr;
    int technique = 1, pass = 1, textureUnit = 1;
};

}  // namespace Quorvel
