/*
 * Measures what one text change in an animation page's sampling box costs when the object has 500
 * animations. Both benchmarks run the same template, each giving it one lambda that creates an
 * animation and one that picks the text box. The template fills the settings first, then builds
 * and loads the page, and only then starts the timed loop, so setup stays out of the result.
 */
#include "objectsettings/ObjectSettingsDialog_MeshAnimationsPage.h"
#include "objectsettings/ObjectSettingsDialog_NodeAnimationsPage.h"
#include "settings/QuorvelSceneSettingsAccessor.h"

#include "MaxSdk/HostSceneFile.h"

#include "TestSupport/BenchmarkWxApp.h"

#include <benchmark/benchmark.h>
#include <wx/app.h>
#include <wx/dialog.h>
#include <wx/init.h>
#include <wx/textctrl.h>

#include <cstdlib>
#include <string>

using namespace Quorvel;

namespace {

const int kAnimations = 500;

// Each keystroke in the sampling box stores the sampling and rewrites every row; the typed text
// alternates so that every keystroke changes it.
template <class Page, class Fill>
void TypeInSamplingBox(benchmark::State& state, Fill fill, wxTextCtrl* (*box)(const Page&))
{
    if (!QuorvelBenchmark::StartWxApp(state))
        return;
    ObjectAccessor body = ObjectAccessor::FromName("Body");
    QuorvelObjectSettingsAccessor settings = QuorvelSceneSettingsAccessor(true).GetObjectSettings(body, true);
    for (int index = 0; index < kAnimations; ++index)
        fill(settings, index);
    wxDialog dialog(nullptr, wxID_ANY, "Object Settings");
    // The page is a child window of the dialog, which deletes it when the dialog goes out of
    // scope; deleting it here as well would free it twice.
    auto* page = new Page(&dialog, body, settings);
    page->LoadSettings();
    const char* texts[] = {"0.5", "0.25"};
    int keystroke = 0;
    // SetValue sends a text event, which ChangeValue would not, so the page's handler runs inside
    // the timed loop.
    for (auto _ : state)
        box(*page)->SetValue(texts[keystroke++ % 2]);
    state.counters["rows"] = kAnimations;
    // Rate and invert together give seconds per row instead of rows per second: 10 iterations
    // rewrite 5,000 rows, and if they take 0.05 s the counter reads 10 microseconds.
    state.counters["per_row"] =
        benchmark::Counter(double(kAnimations) * state.iterations(), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_MeshAnimationsSamplingKeystroke(benchmark::State& state)
{
    TypeInSamplingBox<ObjectSettingsDialog_MeshAnimationsPage>(
        state,
        [](QuorvelObjectSettingsAccessor& settings, int index) {
            QuorvelMeshAnimationSettingsAccessor animation = settings.CreateMeshAnimation();
            animation.SetAnimationName(wxString::Format("Clip %d", index));
            animation.SetTrackName("skin");
            // The sampling belongs to the object and not to the animation, so each call stores the
            // same two values again.
            settings.SetSkeletonAnimationSampleType(0);
            settings.SetSkeletonAnimationSampleInterval(0.5f);
        },
        [](const ObjectSettingsDialog_MeshAnimationsPage& page) { return page.GetSkeletonSampling().text; });
}
BENCHMARK(BM_MeshAnimationsSamplingKeystroke)->Unit(benchmark::kMillisecond);

void BM_NodeAnimationsSamplingKeystroke(benchmark::State& state)
{
    TypeInSamplingBox<ObjectSettingsDialog_NodeAnimationsPage>(
        state,
        [](QuorvelObjectSettingsAccessor& settings, int index) {
            settings.CreateNodeAnimation().SetAnimationName(wxString::Format("Move %d", index));
            settings.SetNodeAnimationSampleType(0);
            settings.SetNodeAnimationSampleInterval(0.5f);
        },
        [](const ObjectSettingsDialog_NodeAnimationsPage& page) { return page.GetSampling().text; });
}
BENCHMARK(BM_NodeAnimationsSamplingKeystroke)->Unit(benchmark::kMillisecond);

}  // namespace
