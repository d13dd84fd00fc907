#include "foundation/LogListener.h"
#include "foundation/LogScope.h"
#include "foundation/Logging.h"
#include "foundation/XmlDataDocument.h"
#include "foundation/XmlDataElement.h"

#include "TestSupport/TemporaryFolder.h"

#include <benchmark/benchmark.h>
#include <tinyxml.h>

#include <cstdio>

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

const int ElementCount = 100000;

// One node element per index: a name, an id and a position, as the scene nodes carry.
void BM_DataDocumentWriteAndSave(benchmark::State& state)
{
    QuorvelTest::TemporaryFolder folder;
    const wxString path = wxString::FromUTF8(folder.File("document.xml"));
    for (auto _ : state)
    {
        XmlDataDocument document;
        Ogre::SharedPtr<DataElement> nodes = document.GetElement("scene/nodes");
        for (int index = 0; index < ElementCount; ++index)
        {
            Ogre::SharedPtr<DataElement> node = nodes->AddElement("node");
            node->SetAttribute("name", "Box001");
            node->SetAttribute("id", index);
            node->SetVector3(Ogre::Vector3(index * 0.5f, 1.25f, -index / 3.0f));
        }
        if (!document.Save(path))
            state.SkipWithError("save failed");
    }
    state.SetItemsProcessed(state.iterations() * ElementCount);
}
BENCHMARK(BM_DataDocumentWriteAndSave)->Unit(benchmark::kMillisecond);

// The same tree built and printed with TinyXML directly: the limit the document path is held to.
void BM_RawTinyXmlBuildAndPrint(benchmark::State& state)
{
    QuorvelTest::TemporaryFolder folder;
    const std::string path = folder.File("raw.xml");
    for (auto _ : state)
    {
        TiXmlDocument document;
        TiXmlElement* scene = new TiXmlElement("scene");
        document.LinkEndChild(scene);
        TiXmlElement* nodes = new TiXmlElement("nodes");
        scene->LinkEndChild(nodes);
        char text[32];
        for (int index = 0; index < ElementCount; ++index)
        {
            TiXmlElement* node = new TiXmlElement("node");
            nodes->LinkEndChild(node);
            node->SetAttribute("name", "Box001");
            node->SetAttribute("id", index);
            const float values[] = {index * 0.5f, 1.25f, -index / 3.0f};
            const char* const names[] = {"x", "y", "z"};
            for (int axis = 0; axis < 3; ++axis)
            {
                std::snprintf(text, sizeof(text), "%g", values[axis]);
                node->SetAttribute(names[axis], text);
            }
        }
        if (!document.SaveFile(path.c_str()))
            state.SkipWithError("save failed");
    }
    state.SetItemsProcessed(state.iterations() * ElementCount);
}
BENCHMARK(BM_RawTinyXmlBuildAndPrint)->Unit(benchmark::kMillisecond);

}  // namespace
