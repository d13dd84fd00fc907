/*
 * Handles the window messages of a native dialog for choosing a technique, a pass and a texture
 * unit, each from 1 to 16. The spinners are set up from the members at WM_INITDIALOG, read back
 * into them on OK and released at WM_DESTROY.
 */
#include "dialogs/RenderToTextureDestinationsDialog.h"

#include "MaxSdk/CustomControls.h"
#include "MaxSdk/DialogTemplates.h"
#include "MaxSdk/Win32.h"

namespace Quorvel {

INT_PTR Set3DSMaxRenderToTextureDestinationsDialog::HandleMessage(UINT message, WPARAM wParam, LPARAM, bool& handled) {
    switch (message) {
    case WM_INITDIALOG:
        techniqueSpinner = SetupIntSpinner(hwnd, 1161, 1160, 1, 16, technique);
        passSpinner = SetupIntSpinner(hwnd, 1159, 1158, 1, 16, pass);
        textureUnitSpinner = SetupIntSpinner(hwnd, 1195, 1194, 1, 16, textureUnit);
        CenterWindow(hwnd, GetParent(hwnd));
        handled = true;
        return 0;
    case WM_COMMAND:
        if (LOWORD(wParam) == IDOK) {
            handled = true;
            // Read before EndDialog, as the spinners are released once the window is destroyed.
            technique = techniqueSpinner->GetIVal();
            pass = passSpinner->GetIVal();
            textureUnit = textureUnitSpinner->GetIVal();
            EndDialog(hwnd, 1);
            return 1;
        }
        return LOWORD(wParam) == IDCANCEL ? Cancel(handled) : 0;
    case WM_DESTROY:
        for (ISpinnerControl** spinner : {&techniqueSpinner, &passSpinner, &textureUnitSpinner}) ReleaseSpinner(*spinner);
        handled = true;
        return 0;
    default:
        return 0;
    }
}

}  // namespace Quorvel
