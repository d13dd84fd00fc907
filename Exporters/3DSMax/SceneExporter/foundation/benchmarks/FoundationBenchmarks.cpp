#include "foundation/LogListener.h"
#include "foundation/LogScope.h"
#include "foundation/Logging.h"
#include "foundation/XmlDataDocument.h"
#include "foundation/XmlDataElement.h"

#include "TestSupport/TemporaryFolder.h"

#include <benchmark/benchmark.h>
#include <tinyxml.h>

#include <charconv>

using namespace Quorvel;

namespace {

// Takes what its level allows and throws it away, so only the logging machinery is measured.
class DiscardingListener : public LogListener
{
public:
    explicit DiscardingListener(int level) : LogListener(level) {}
    void Log(int, const wxString& text) override { benchmark::DoNotOptimize(text.length()); }
};

// The listeners of an export: the OGRE log and the progress dialog, plus the debug log when tracing.
class ExportListeners
{
public:
    explicit ExportListeners(bool tracing) : m_ogre(LOG_NORMAL), m_progress(LOG_NORMAL), m_debug(LOG_DETAILED)
    {
        AddLogListener(&m_ogre);
        AddLogListener(&m_progress);
        if (tracing)
            AddLogListener(&m_debug);
    }

private:
    DiscardingListener m_ogre;
    DiscardingListener m_progress;
    DiscardingListener m_debug;
};

void TraceScopeWithMessage(benchmark::State& state, bool tracing)
{
    ExportListeners listeners(tracing);
    int call = 0;
    for (auto _ : state)
    {
        LogScope scope("ExporterHandler::RunExportCommands(%d)", call);
        LogMessage(LOG_DETAILED, "Executing command: %s", "copy");
        ++call;
        // Real callers do other work between log calls, so the listened level is read afresh each time.
        benchmark::ClobberMemory();
    }
}

void BM_TraceScopeDetailedLoggingOff(benchmark::State& state)
{
    TraceScopeWithMessage(state, false);
}
BENCHMARK(BM_TraceScopeDetailedLoggingOff);

void BM_TraceScopeDetailedLoggingOn(benchmark::State& state)
{
    TraceScopeWithMessage(state, true);
}
BENCHMARK(BM_TraceScopeDetailedLoggingOn);

// Each round builds the document of `count` node elements and saves it; false when the save failed.
bool WriteDocumentRound(const wxString& path, int count)
{
    XmlDataDocument document;
    Ogre::SharedPtr<DataElement> nodes = document.GetElement("scene/nodes");
    for (int index = 0; index < count; ++index)
    {
        Ogre::SharedPtr<DataElement> node = nodes->AddElement("node");
        node->SetAttribute("name", "Box001");
        node->SetAttribute("id", index);
        node->SetVector3(Ogre::Vector3(index * 0.5f, 1.25f, -index / 3.0f));
    }
    return document.Save(path);
}

// The same tree built and printed with TinyXML directly: the limit the document path is held to. Its
// numbers are written by std::to_chars too, so that it stays a floor rather than measuring printf.
bool WriteRawTinyXmlRound(const std::string& path, int count)
{
    TiXmlDocument document;
    TiXmlElement* scene = new TiXmlElement("scene");
    document.LinkEndChild(scene);
    TiXmlElement* nodes = new TiXmlElement("nodes");
    scene->LinkEndChild(nodes);
    char text[32];
    for (int index = 0; index < count; ++index)
    {
        TiXmlElement* node = new TiXmlElement("node");
        nodes->LinkEndChild(node);
        node->SetAttribute("name", "Box001");
        *std::to_chars(text, text + sizeof(text) - 1, index).ptr = '\0';
        node->SetAttribute("id", text);
        const float values[] = {index * 0.5f, 1.25f, -index / 3.0f};
        const char* const names[] = {"x", "y", "z"};
        for (int axis = 0; axis < 3; ++axis)
        {
            *std::to_chars(text, text + sizeof(text) - 1, values[axis], std::chars_format::general, 6).ptr = '\0';
            node->SetAttribute(names[axis], text);
        }
    }
    return document.SaveFile(path.c_str());
}

// One untimed round first: the first round of a program pays for fresh heap pages, which would
// otherwise fall on whichever side happens to run first. Then the timed rounds.
template <typename Round>
void TimeWarmRounds(benchmark::State& state, Round round)
{
    const int count = static_cast<int>(state.range(0));
    if (!round(count))
    {
        state.SkipWithError("save failed");
        return;
    }
    for (auto _ : state)
    {
        if (!round(count))
            state.SkipWithError("save failed");
    }
    state.SetItemsProcessed(state.iterations() * count);
}

void BM_DataDocumentWriteAndSave(benchmark::State& state)
{
    QuorvelTest::TemporaryFolder folder;
    const wxString path = wxString::FromUTF8(folder.File("document.xml"));
    TimeWarmRounds(state, [&](int count) { return WriteDocumentRound(path, count); });
}

void BM_RawTinyXmlBuildAndPrint(benchmark::State& state)
{
    QuorvelTest::TemporaryFolder folder;
    const std::string path = folder.File("raw.xml");
    TimeWarmRounds(state, [&](int count) { return WriteRawTinyXmlRound(path, count); });
}

// The same element counts and the same fixed number of rounds on both sides, so that their ratio
// compares like with like even when one round takes longer than the minimum time.
void WriterSizes(benchmark::internal::Benchmark* benchmark)
{
    benchmark->Arg(5000)->Arg(20000)->Arg(80000)->Arg(100000)->Iterations(5)->Unit(benchmark::kMillisecond);
}
BENCHMARK(BM_DataDocumentWriteAndSave)->Apply(WriterSizes);
BENCHMARK(BM_RawTinyXmlBuildAndPrint)->Apply(WriterSizes);

}  // namespace
