/*
 * Runs three native dialogs that gather settings for converting to frames, rendering a cube map
 * and rendering a terrain map. Each HandleMessage follows the same course: WM_INITDIALOG copies
 * the members into the controls it sets up, IDOK reads the controls back and checks them, and
 * WM_DESTROY releases the spinners. A failed check reports the error with the control concerned
 * and leaves the dialog open; a passed one ends it with result 1. The spinner pointers are usable
 * only between WM_INITDIALOG and WM_DESTROY.
 */
#include "dialogs/FrameAndMapDialogs.h"

#include "MaxSdk/CustomControls.h"
#include "MaxSdk/DialogTemplates.h"
#include "MaxSdk/Win32.h"
#include "foundation/FilePaths.h"
#include "foundation/MaxSceneQueries.h"

namespace Quorvel {

namespace {

// String resources of the checks and descriptions.
constexpr int SourceRequired = 551, BaseNameRequired = 552, BaseNameExtensionRequired = 555,
              DirectoryRequired = 557, FileRequired = 558, CubeMapAtNode = 559, CubeMapAtOrigin = 562;

// An id with no string behind it clears the control's text instead of passing null on.
void ShowString(HWND control, int id) {
    const char* text = LoadResourceString(id);
    SetWindowText(control, text ? text : "");
}

// The text is passed as UTF-8. The temporary string lives until the call returns, which is long
// enough, as the control keeps its own copy.
void SetItemText(HWND dialog, int id, const wxString& text) {
    SetDlgItemText(dialog, id, text.ToStdString(wxConvUTF8).c_str());
}

// The base file name must say the frames' format: the part after its last point may not be empty.
bool HasExtension(const wxString& fileName) { return !GetFileExtension(fileName, false).empty(); }

bool IsChecked(HWND dialog, int id) { return IsDlgButtonChecked(dialog, id) == BST_CHECKED; }

}  // namespace

INT_PTR ConvertToFramesDialog::HandleMessage(UINT message, WPARAM wParam, LPARAM, bool& handled) {
    switch (message) {
    case WM_INITDIALOG:
        CheckRadioButton(hwnd, 1176, 1177, customSize ? 1177 : 1176);
        // The spinner is tied to its edit box, and both sides of the size are limited to 1 to
        // 4096.
        widthSpinner = SetupIntSpinner(hwnd, 1098, 1097, 1, 4096, width);
        heightSpinner = SetupIntSpinner(hwnd, 1099, 1026, 1, 4096, height);
        CenterWindow(hwnd, GetParent(hwnd));
        handled = true;
        return 0;
    case WM_COMMAND:
        switch (LOWORD(wParam)) {
        case IDOK:
            handled = true;
            // The members are read before the checks, so they hold the latest input even when an
            // entry is refused.
            GetItemText(1168, sourceFile);
            GetItemText(1082, destinationDirectory);
            GetItemText(1083, destinationBaseFileName);
            // Anything but a checked 1176 counts as the custom size, which mirrors how
            // WM_INITDIALOG picks the button.
            customSize = IsChecked(hwnd, 1176) ? 0 : 1;
            width = widthSpinner->GetIVal();
            height = heightSpinner->GetIVal();
            // The checks form one chain, so only the first problem is reported for each press of
            // OK.
            if (sourceFile.empty()) {
                ReportEntryError(SourceRequired, 1168);
            } else if (destinationBaseFileName.empty()) {
                ReportEntryError(BaseNameRequired, 1083);
            } else if (!HasExtension(destinationBaseFileName)) {
                ReportEntryError(BaseNameExtensionRequired, 1083);
            } else {
                EndDialog(hwnd, 1);
                return 1;
            }
            return 0;
        case IDCANCEL:
            return Cancel(handled);
        case 3: {
            wxString chosen;
            // Only the control changes here; sourceFile follows when IDOK reads the control. A
            // cancelled choice leaves the text as it was.
            if (BrowseBitmap(false, chosen)) SetItemText(hwnd, 1168, chosen);
            return 0;
        }
        case 4:
            BrowseDirectoryInto(1082, destinationDirectory);
            return 0;
        default:
            return 0;
        }
    case WM_DESTROY:
        // A spinner interface obtained during setup has to be given back, and this is the last
        // message at which the dialog's controls can still be relied on.
        ReleaseSpinner(widthSpinner);
        ReleaseSpinner(heightSpinner);
        handled = true;
        return 0;
    default:
        return 0;
    }
}

INT_PTR RenderCubeMapDialog::HandleMessage(UINT message, WPARAM wParam, LPARAM, bool& handled) {
    switch (message) {
    case WM_INITDIALOG:
        // The description tells whether the map is taken at a node or at the origin, depending on
        // whether centerNode is set.
        ShowString(GetDlgItem(hwnd, 1175), centerNode ? CubeMapAtNode : CubeMapAtOrigin);
        CheckRadioButton(hwnd, 1171, 1172, singleDdsFile ? 1172 : 1171);
        faceSizeSpinner = SetupIntSpinner(hwnd, 1170, 1169, 1, 4096, faceSize);
        SetItemText(hwnd, 1082, destinationDirectory);
        SetItemText(hwnd, 1083, destinationBaseFileName);
        SetItemText(hwnd, 1174, ddsFileName);
        CenterWindow(hwnd, GetParent(hwnd));
        handled = true;
        return 0;
    case WM_COMMAND:
        switch (LOWORD(wParam)) {
        case IDOK:
            handled = true;
            GetItemText(1082, destinationDirectory);
            GetItemText(1083, destinationBaseFileName);
            GetItemText(1174, ddsFileName);
            faceSize = faceSizeSpinner->GetIVal();
            // Read ahead of the checks because it decides which of them apply.
            singleDdsFile = IsChecked(hwnd, 1171) ? 0 : 1;
            // Only the fields of the chosen output are required. With a single DDS file an empty
            // directory is accepted as long as the DDS name is filled in; otherwise the directory
            // and a base name with an extension are needed and the DDS name may be empty.
            if (!singleDdsFile && destinationDirectory.empty()) {
                ReportEntryError(DirectoryRequired, 1082);
            } else if (!singleDdsFile && destinationBaseFileName.empty()) {
                ReportEntryError(BaseNameRequired, 1083);
            } else if (!singleDdsFile && !HasExtension(destinationBaseFileName)) {
                ReportEntryError(BaseNameExtensionRequired, 1083);
            } else if (singleDdsFile && ddsFileName.empty()) {
                ReportEntryError(FileRequired, 1174);
            } else {
                EndDialog(hwnd, 1);
                return 1;
            }
            return 0;
        case IDCANCEL:
            return Cancel(handled);
        case 4:
            BrowseDirectoryInto(1082, destinationDirectory);
            return 0;
        case 1173: {
            wxString chosen;
            // As with the directory, the choice goes into the control and reaches the member on
            // OK.
            if (ChooseDdsFile(chosen)) SetItemText(hwnd, 1174, chosen);
            return 0;
        }
        default:
            return 0;
        }
    case WM_DESTROY:
        ReleaseSpinner(faceSizeSpinner);
        handled = true;
        return 0;
    default:
        return 0;
    }
}

// Copies the width into the height while Square is on. FALSE keeps the height spinner from sending
// a change message of its own, which would lead straight back here. The pointer tests cover the
// time before both spinners are set up.
void RenderTerrainMapDialog::FollowWidth() {
    if (square && widthSpinner && heightSpinner) heightSpinner->SetValue(widthSpinner->GetIVal(), FALSE);
}

INT_PTR RenderTerrainMapDialog::HandleMessage(UINT message, WPARAM wParam, LPARAM, bool& handled) {
    switch (message) {
    case WM_INITDIALOG: {
        ShowString(GetDlgItem(hwnd, 1180), useSelection ? selectionTextId : worldTextId);
        ShowString(hwnd, titleTextId);
        // Applied before the spinners are made, so a square map stored as 512 by 256 opens as 512
        // by 512.
        if (square) height = width;
        widthSpinner = SetupIntSpinner(hwnd, 1098, 1097, 1, 4096, width);
        heightSpinner = SetupIntSpinner(hwnd, 1099, 1026, 1, 4096, height);
        bytesPerPixelSpinner = SetupIntSpinner(hwnd, 1103, 1102, 1, 2, bytesPerPixel);
        CheckDlgButton(hwnd, 1022, square ? BST_CHECKED : BST_UNCHECKED);
        CheckDlgButton(hwnd, 1027, rotate90 ? BST_CHECKED : BST_UNCHECKED);
        SetItemText(hwnd, 1174, destinationFile);
        // The bytes-per-pixel controls mean nothing outside a height map. They are hidden but
        // still set up, so IDOK can read the spinner in either case and gets the initial value
        // back.
        if (!heightMap)
            for (int id : {1203, 1102, 1103}) ShowWindow(GetDlgItem(hwnd, id), SW_HIDE);
        CenterWindow(hwnd, GetParent(hwnd));
        handled = true;
        return 0;
    }
    case WM_COMMAND:
        switch (LOWORD(wParam)) {
        case IDOK:
            handled = true;
            GetItemText(1174, destinationFile);
            width = widthSpinner->GetIVal();
            height = heightSpinner->GetIVal();
            bytesPerPixel = bytesPerPixelSpinner->GetIVal();
            square = IsChecked(hwnd, 1022);
            // Repeated here so that the result is square even if the height was edited last: width
            // 512 with height 300 is returned as 512 by 512.
            if (square) height = width;
            rotate90 = IsChecked(hwnd, 1027);
            if (destinationFile.empty()) {
                ReportEntryError(FileRequired, 1174);
                // Leaving here keeps the caller's settings untouched, as they are written only
                // after the file name has passed.
                return 0;
            }
            // The caller may pass no settings and read the members instead. The values go in by
            // position, so this order has to match RenderMapSettings.
            if (settings) *settings = RenderMapSettings{width, height, destinationFile, bytesPerPixel, square, rotate90};
            EndDialog(hwnd, 1);
            return 1;
        case IDCANCEL:
            return Cancel(handled);
        case 1022:
            handled = true;
            // Turning Square on adjusts the height at once. Turning it off leaves the height where
            // it is, free to be changed again.
            square = IsChecked(hwnd, 1022);
            FollowWidth();
            return 0;
        case 1173: {
            handled = true;
            // The path typed so far is handed to the file dialog through chosen, and the control
            // is rewritten only when a file was picked.
            GetItemText(1174, destinationFile);
            wxString chosen = destinationFile;
            if (heightMap ? ChooseDdsFile(chosen) : BrowseBitmap(true, chosen)) SetItemText(hwnd, 1174, chosen);
            return 0;
        }
        default:
            return 0;
        }
    // Covers dragging, the arrow buttons and Enter in an edit box, so the height keeps up with the
    // width during a drag and not just at its end. A change to the height itself also ends here
    // and is set back to the width while Square is on.
    case CC_SPINNER_CHANGE:
    case CC_SPINNER_BUTTONDOWN:
    case CC_SPINNER_BUTTONUP:
    case WM_CUSTEDIT_ENTER:
        FollowWidth();
        return 0;
    case WM_DESTROY:
        // The list holds the addresses of the members, so ReleaseSpinner works on the members
        // themselves and not on copies of the pointers.
        for (ISpinnerControl** spinner : {&widthSpinner, &heightSpinner, &bytesPerPixelSpinner}) ReleaseSpinner(*spinner);
        handled = true;
        return 0;
    default:
        return 0;
    }
}

}  // namespace Quorvel
