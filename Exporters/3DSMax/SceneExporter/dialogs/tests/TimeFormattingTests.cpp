/*
 * Pins down how an elapsed time and a date are written out as English text.
 */
#include "dialogs/TimeFormatting.h"

#include <gtest/gtest.h>

namespace {

using namespace Quorvel;

TEST(TimeFormattingTest, ElapsedTimeTable)
{
    // Milliseconds are first cut to whole seconds, towards zero: 90500 becomes 90, and 90 / 60 is
    // 1.50, where the full 90500 would round to 1.51. From 60 seconds on the text counts minutes,
    // with no hours.
    const struct {
        long long milliseconds;
        const char* text;
    } cases[] = {
        {0, "0 seconds"},          {999, "0 seconds"},       {1000, "1 second"},       {1999, "1 second"},
        {2000, "2 seconds"},       {59999, "59 seconds"},    {60000, "1.00 minutes"}, {90500, "1.50 minutes"},
        {125000, "2.08 minutes"},  {3600000, "60.00 minutes"}, {-1500, "-1 seconds"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.text, FormatElapsedTime(wxLongLong(c.milliseconds)).ToStdString()) << c.milliseconds;
}

TEST(TimeFormattingTest, DateTimeHasFullMonthTwoDigitFieldsAndTwelveHourClock)
{
    // Hour 0 is written as 12 AM and hour 12 as 12 PM.
    const struct {
        int hour, minute, second;
        const char* text;
    } cases[] = {
        {9, 5, 7, "March 04, 2026 at 09:05:07 AM"},
        {0, 0, 0, "March 04, 2026 at 12:00:00 AM"},
        {12, 30, 1, "March 04, 2026 at 12:30:01 PM"},
        {23, 59, 59, "March 04, 2026 at 11:59:59 PM"},
    };
    for (const auto& c : cases) {
        const wxDateTime time(4, wxDateTime::Mar, 2026, c.hour, c.minute, c.second);
        EXPECT_EQ(c.text, FormatDateTime(time).ToStdString());
    }
}

}  // namespace
