#pragma once

#include "UserPrompts/UserPrompts.h"
#include "dialogs/QuorvelDialog.h"

#include "MaxSdk/HostSceneFile.h"
#include "settings/ObjectAccessor.h"

#include "TestSupport/WxTestApplication.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace QuorvelDialogTest {

// Every message box is answered with OK and kept as "caption: text".
class RecordedMessages {
public:
    RecordedMessages()
    {
        Quorvel::MessagePrompt::SetHandler([this](const Quorvel::MessagePrompt::Request& request) {
            boxes.push_back((request.caption + ": " + request.text).utf8_string());
            styles.push_back(request.style);
            return wxOK;
        });
    }
    ~RecordedMessages() { Quorvel::MessagePrompt::SetHandler(nullptr); }
    std::vector<std::string> boxes;
    std::vector<long> styles;
};

// Runs the dialog modally with the person's steps inside its loop; a dialog still open after them is
// cancelled, and `stayedOpen` tells whether it was. Dialogs the steps open are worked by `nested`.
struct ModalRun {
    std::function<void()> steps;
    std::function<void(wxDialog*)> nested = [](wxDialog* dialog) { QuorvelTest::PressButton(dialog, wxID_CANCEL); };
    bool stayedOpen = false;

    int Run(Quorvel::QuorvelDialog& dialog)
    {
        QuorvelTest::ModalDialogAnswer answer([&](wxDialog* shown) {
            if (shown != &dialog) {
                nested(shown);
                return;
            }
            steps();
            stayedOpen = dialog.IsModal();
            if (stayedOpen)
                QuorvelTest::PressButton(&dialog, wxID_CANCEL);
        });
        return Quorvel::RunModal(dialog);
    }
};

// The host scene file of the animation dialogs' tests, opened afresh.
inline void OpenAnimatedRig()
{
    std::string error;
    ASSERT_TRUE(MaxSdk::OpenScene(QUORVEL_TEST_DATA_DIR "/AnimatedRig.hostscene", error)) << error;
}

inline Quorvel::ObjectAccessor Node(const char* name)
{
    Quorvel::ObjectAccessor object = Quorvel::ObjectAccessor::FromName(wxString::FromUTF8(name));
    EXPECT_NE(nullptr, object.node) << name;
    return object;
}

}  // namespace QuorvelDialogTest
