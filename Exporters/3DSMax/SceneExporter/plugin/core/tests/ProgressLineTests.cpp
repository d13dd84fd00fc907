#include "plugin/ProgressCalculator.h"
#include "plugin/ProgressLine.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using Quorvel::ProgressCalculator;
using Quorvel::ProgressLine;

// The line is made from the calculator's name as the export makes it, in both the forms it is used in.
TEST(ProgressLine, NamesTheCategoryAndTheUnitsDoneOfItsCount) {
    struct Case {
        const char* name;  // UTF-8
        float count;
        float fraction;
        const char* text;
    };
    const Case cases[] = {
        {"scene object", 2, 0.5f, "Exporting scene object 1 of 2"},
        {"mesh", 50000, 1.0f, "Exporting mesh 50000 of 50000"},
        {"material", 3, 0.5f, "Exporting material 2 of 3"},  // halves round away from zero
        {"material", 1, 0.49999997f, "Exporting material 0 of 1"},
        {"mesh", 7, 0.7857143f, "Exporting mesh 6 of 7"},
        {"bitmap", 0, 0.0f, "Exporting bitmap 0 of 0"},
        {"Gr\xC3\xBC\xC3\x9F" "e", 3, 1.0f / 3.0f, "Exporting Gr\xC3\xBC\xC3\x9F" "e 1 of 3"},
        {"", 4, 0.25f, ""},
    };
    ProgressCalculator root;
    ProgressLine line;
    for (const Case& c : cases) {
        const ProgressCalculator* category = root.AddCalculator(wxString::FromUTF8(c.name));
        EXPECT_EQ(c.name, category->GetUtf8Name());
        line.Make(category->GetUtf8Name(), c.count, c.fraction);
        EXPECT_EQ(c.text, line.Text()) << c.name;
        EXPECT_EQ(wxString::FromUTF8(c.text), line.Line()) << c.name;
    }
}

}  // namespace
