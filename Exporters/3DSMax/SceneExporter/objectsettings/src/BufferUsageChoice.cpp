/*
 * Fills a buffer usage choice with five labels and the keywords behind them, passing the stored
 * word along so that the matching entry can be selected.
 */
#include "objectsettings/BufferUsageChoice.h"

#include "objectsettings/PageControls.h"

namespace Quorvel {

void LoadBufferUsageChoice(wxChoice* choice, const wxString& stored)
{
    LoadPageChoice(choice,
                   {{"Static", "static"},
                    {"Dynamic", "dynamic"},
                    {"Write Only", "writeOnly"},
                    {"Static Write Only", "staticWriteOnly"},
                    {"Dynamic Write Only", "dynamicWriteOnly"}},
                   stored);
}

}  // namespace Quorvel
