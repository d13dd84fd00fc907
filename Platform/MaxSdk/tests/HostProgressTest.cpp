/*
 * Exercises the text the host prints during a job: the progress line, drawn either for a terminal
 * or for a plain file, and the log's copy on stderr. Progress goes to a temporary stream that is
 * read back whole, so escape sequences and line ends count in the comparison too. A job runs from
 * start through updates to end, and progress updates outside that span print nothing.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "MaxSdk/Interface.h"
#include "MaxSdk/Win32.h"

namespace {

std::string Written(FILE* stream) {
    std::fflush(stream);
    std::rewind(stream);
    std::string text;
    // The character is held in an int so that EOF differs from the byte 0xFF.
    for (int c; (c = std::fgetc(stream)) != EOF;) text += static_cast<char>(c);
    return text;
}

// The same updates on a terminal (redrawn in place on every change) and in a file (a line per percent).
TEST(HostProgress, TheLineIsRedrawnOnlyWhenItChanges) {
    struct Case {
        bool terminal;
        const char* expected;
    };
    // The repeated "0% a" prints nothing. The change to b at 0% redraws the terminal line but adds
    // none to the file, where the percent has not moved.
    const Case cases[] = {
        {true, "\rExport: 0% a\033[K\rExport: 0% b\033[K\rExport: 50% b\033[K\n"},
        {false, "Export: 0% a\nExport: 50% b\n"},
    };
    for (const Case& c : cases) {
        FILE* stream = std::tmpfile();
        ASSERT_NE(nullptr, stream);
        MaxSdk::HostProgressLine().SetOutput(stream, c.terminal);
        Interface* host = GetCOREInterface();
        host->ProgressUpdate(5, TRUE, "before any start");
        host->ProgressStart("Export");
        host->ProgressUpdate(0, TRUE, "a");
        host->ProgressUpdate(0, TRUE, "a");
        host->ProgressUpdate(0, TRUE, "b");
        host->ProgressUpdate(50, TRUE, "b");
        host->ProgressEnd();
        host->ProgressEnd();
        EXPECT_EQ(c.expected, Written(stream));
        // The host's progress line outlives this loop, so it has to let go of the stream before
        // fclose.
        MaxSdk::HostProgressLine().SetOutput(nullptr, false);
        std::fclose(stream);
    }
}

TEST(HostProgress, TheLogKeepsEveryEntryAndPrintsErrorsAndWarningsWithNoPersonAtTheHost) {
    LogSys* log = GetCOREInterface()->Log();
    log->Clear();
    MaxSdk::SetUnattended(true);
    testing::internal::CaptureStderr();
    log->LogEntry(SYSLOG_ERROR, FALSE, "Quorvel", "the export to '%s' failed", "a.scene");
    log->LogEntry(SYSLOG_WARN, FALSE, "Quorvel", "two lines:\n\nfirst\r\nsecond\n");
    log->LogEntry(SYSLOG_INFO, FALSE, "Quorvel", "done");
    // Line breaks and blank lines inside an entry collapse to single spaces, and the info entry is
    // kept but not printed.
    EXPECT_EQ("the export to 'a.scene' failed\nwarning: two lines: first second\n", testing::internal::GetCapturedStderr());
    MaxSdk::SetUnattended(false);
    ASSERT_EQ(3u, log->Entries().size());
    EXPECT_EQ("done", log->Entries()[2].text);
    log->Clear();
}

// A line printed while the progress line is drawn in place clears it and draws it again below.
TEST(HostProgress, PrintedLinesGoAboveTheProgressLine) {
    FILE* stream = std::tmpfile();
    ASSERT_NE(nullptr, stream);
    MaxSdk::ProgressLine line;
    line.SetOutput(stream, true);
    line.PrintLine(stream, "before");
    line.Start("Export");
    line.Update(10, "a");
    line.PrintLine(stream, "during");
    line.End();
    EXPECT_EQ("before\n\rExport: 10% a\033[K\r\033[Kduring\n\rExport: 10% a\033[K\n", Written(stream));
    std::fclose(stream);
}

}  // namespace
