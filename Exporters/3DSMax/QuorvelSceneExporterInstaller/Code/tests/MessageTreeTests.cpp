// The run's message tree: groups, counts, the error flag, success over the tree and its text form.
#include <gtest/gtest.h>

#include "Installer/InstallationContext.h"
#include "Installer/InstallationDetailsDialog.h"

namespace {

using Quorvel::InstallationContext;

// One host version's run with a failure deep inside one item, and a group without a title.
void RecordRun(InstallationContext& context) {
    context.BeginGroup("Quorvel Installation for 3DS Max 2011");
    context.BeginGroup("Plugin Files");
    context.AddMessage(true, "Copied 'a' to 'b'.");
    context.EndGroup();
    context.BeginGroup("Quorvel Viewers");
    context.AddFailure("Could not copy file 'v'.");
    // The blank line and the trailing newline are there to be dropped: the full text expected
    // below prints this message as two lines, "-line one" and ">line two".
    context.AddMessage(true, "line one\n\nline two\n");
    context.EndGroup();
    // A group that stays empty counts as successful and prints with a dash, as a message does:
    // "-Help File".
    context.BeginGroup("Help File");
    context.EndGroup();
    context.EndGroup();
    // An empty title prints neither a title line nor an underline, yet the message inside keeps
    // the indent of one level.
    context.BeginGroup("");
    context.AddMessage(true, "x");
    context.EndGroup();
}

TEST(MessageTreeTest, MessagesCountAndFailuresRaiseTheErrorFlag) {
    InstallationContext context;
    context.BeginGroup("group");
    EXPECT_EQ(0, context.messageCount);
    context.AddMessage(true, "fine");
    EXPECT_FALSE(context.errorFlag);
    context.AddFailure("broken");
    EXPECT_TRUE(context.errorFlag);
    // Groups do not count: the count was still 0 after BeginGroup, and the plain message and the
    // failure make it 2.
    EXPECT_EQ(2, context.messageCount);
    context.EndGroup();
    context.EndGroup();  // the root stays
    context.AddMessage(true, "top");
    // The group and "top": the surplus EndGroup left the root current, so "top" became its second
    // child.
    ASSERT_EQ(2u, context.root.children.size());
    EXPECT_EQ("Failure: broken", context.root.children[0]->children[1]->text);
    EXPECT_EQ("platform x64", "platform " + context.platform);
}

TEST(MessageTreeTest, SuccessIsComputedOverEveryBranch) {
    InstallationContext context;
    RecordRun(context);
    context.BeginGroup("second host");
    context.BeginGroup("item");
    context.AddFailure("also broken");
    context.EndGroup();
    context.EndGroup();
    bool success = true;
    // ComputeSuccess stands left of && so that it runs for every top group. With the operands
    // swapped, the first host's failure would short-circuit the later calls and leave the success
    // fields checked below uncomputed.
    for (auto& group : context.root.children) success = group->ComputeSuccess() && success;
    EXPECT_FALSE(success);
    const auto& host = *context.root.children[0];
    EXPECT_FALSE(host.success);
    EXPECT_TRUE(host.children[0]->success);
    EXPECT_FALSE(host.children[1]->success);
    EXPECT_TRUE(host.children[2]->success);
    EXPECT_TRUE(context.root.children[1]->success);
    // Visited although an earlier branch had already failed.
    EXPECT_FALSE(context.root.children[2]->children[0]->success);
}

TEST(MessageTreeTest, TheTreeReadsAsIndentedText) {
    InstallationContext context;
    RecordRun(context);
    for (auto& group : context.root.children) group->ComputeSuccess();
    // The host title has 37 characters, and one and a half times 37 is 55.5, with the half
    // dropped.
    const std::string underline(55, '-');
    std::string all = "heading\n";
    // The text is appended, so the heading must still stand in front of the tree.
    Quorvel::FormatMessageTree(all, context.root.children, 0, Quorvel::ALL_MESSAGES);
    EXPECT_EQ("heading\n"
              "Quorvel Installation for 3DS Max 2011\n" +
                  underline +
                  "\n"
                  "     Plugin Files\n"
                  "          -Copied 'a' to 'b'.\n"
                  "     Quorvel Viewers\n"
                  "          -Failure: Could not copy file 'v'.\n"
                  "          -line one\n"
                  "          >line two\n"
                  "     -Help File\n"
                  "\n"
                  "     -x\n"
                  "\n",
              all);
    std::string failures;
    // Titles stay where something below them failed. Successful messages, the empty group and the
    // untitled group with its closing blank line are left out.
    Quorvel::FormatMessageTree(failures, context.root.children, 0, Quorvel::FAILED_MESSAGES);
    EXPECT_EQ("Quorvel Installation for 3DS Max 2011\n" + underline +
                  "\n"
                  "     Quorvel Viewers\n"
                  "          -Failure: Could not copy file 'v'.\n"
                  "\n",
              failures);
    std::string successes;
    Quorvel::FormatMessageTree(successes, context.root.children, 0, Quorvel::SUCCESSFUL_MESSAGES);
    // The message about the copied file is missing although it succeeded: its host failed as a
    // whole, and a failed top group is left out with its successful branches.
    EXPECT_EQ("     -x\n\n", successes);
}

TEST(MessageTreeTest, UnderlinesAreOneAndAHalfTimesTheLongestLine) {
    struct Case {
        std::string title;
        std::size_t dashes;
    };
    // Half dashes are dropped: 3 characters give 4, 1 gives 1, and the 7 of the longer second line
    // give 10. The last title has 4 characters in 5 bytes and expects 6, where counting bytes
    // would give 7.
    const Case cases[] = {{"abc", 4}, {"a", 1}, {"ab\nabcdefg", 10}, {"caf\xC3\xA9", 6}};
    for (const Case& c : cases) {
        InstallationContext context;
        context.AddMessage(true, c.title);
        std::string text;
        Quorvel::FormatMessageTree(text, context.root.children, 0, Quorvel::ALL_MESSAGES);
        EXPECT_NE(std::string::npos, text.find("\n" + std::string(c.dashes, '-') + "\n\n")) << text;
        EXPECT_EQ(std::string::npos, text.find(std::string(c.dashes + 1, '-'))) << text;
    }
}

}  // namespace
