/*
 * Times how long it takes to rebuild a panel of user data editors from text and read that text
 * back. One synthetic class feeds an untimed first build, whose printed text becomes the input of
 * each timed pass.
 */
#include "dialogs/UserDataPropertyEditors.h"

#include "TestSupport/BenchmarkWxApp.h"

#include <benchmark/benchmark.h>
#include <wx/frame.h>
#include <wx/scrolwin.h>

#include <string>

using namespace Quorvel;

namespace {

// A class of 100 properties of every kind of editor, a quarter of them in groups.
UserDataClass HundredProperties()
{
    // The count matches the comma-separated parts of the default, as in 3 for "0.5,1,2", except
    // that a colour counts as 1 with four parts.
    const struct {
        UserDataValueKind kind;
        UserDataControlType control;
        int count;
        const char* defaultValue;
    } kinds[] = {{UserDataValueKind::String, UserDataControlType::Edit, 1, "text"},
                 {UserDataValueKind::Int, UserDataControlType::Spinner, 2, "1,2"},
                 {UserDataValueKind::Float, UserDataControlType::Edit, 3, "0.5,1,2"},
                 {UserDataValueKind::Bool, UserDataControlType::CheckBox, 1, "true"},
                 {UserDataValueKind::Rgba, UserDataControlType::ColourPickerAlpha, 1, "1,0.5,0,1"}};
    UserDataClass type;
    type.name = "Hundred";
    for (int index = 0; index < 100; ++index) {
        const auto& kind = kinds[index % 5];
        UserDataProperty property;
        property.name = property.displayName = "p" + std::to_string(index);
        // Steps of 4 and 5 share no factor, so the 25 grouped properties cover all five kinds: 0,
        // 4, 8, 12 and 16 take kinds 0, 4, 3, 2 and 1, in groups g0, g1, g2, g0 and g1.
        property.groupName = index % 4 == 0 ? "g" + std::to_string(index % 3) : "";
        property.valueType.kind = kind.kind;
        property.valueType.count = kind.count;
        property.controlType = kind.control;
        property.defaultValue = kind.defaultValue;
        property.maxValue.integer = 100;
        type.properties.push_back(property);
    }
    return type;
}

// Editors built from the stored text and printed again, as the user data page does on load and save.
void BM_UserDataEditorsBuildAndPrint(benchmark::State& state)
{
    if (!QuorvelBenchmark::StartWxApp(state))
        return;
    const UserDataClass type = HundredProperties();
    auto* frame = new wxFrame(nullptr, wxID_ANY, "editors");
    auto* area = new wxScrolledWindow(frame);
    UserDataPropertyEditors editors;
    editors.Build(type, area, wxEmptyString);
    // Taken from the editors themselves, so the loop loads text in the form they print.
    const wxString stored = editors.GetUserDataText();
    for (auto _ : state) {
        editors.Build(type, area, stored);
        benchmark::DoNotOptimize(editors.GetUserDataText());
    }
    // Comes before Destroy because the frame owns the area the editors were built in, while the
    // editors object lives until the function returns.
    editors.Clear(true);
    frame->Destroy();
}
BENCHMARK(BM_UserDataEditorsBuildAndPrint)->Unit(benchmark::kMillisecond);

}  // namespace
