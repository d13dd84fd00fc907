#include "plugin/ExportClasses.h"

#include <wx/app.h>
#include <wx/defs.h>

#include <vector>

#include "MaxSdk/HostClassIds.h"
#include "MaxSdk/INode.h"
#include "MaxSdk/Interface.h"
#include "MaxSdk/Object.h"
#include "MaxSdk/PolyObject.h"
#include "UserPrompts/UserPrompts.h"
#include "dialogs/Dialogs.h"
#include "export/Exporter.h"
#include "export/ExporterHandler.h"
#include "foundation/LogListener.h"
#include "foundation/Logging.h"
#include "helpers/HelperIcon.h"
#include "plugin/HostLogForwarder.h"
#include "plugin/PluginStrings.h"

namespace Quorvel {

namespace {

const TCHAR* const MakerName = "The Quorvel developers";
const TCHAR* const MakerNotice = "Copyright (c) The Quorvel developers";

// Collects the problems of one quiet export, the lines a person would have seen in its dialog, each
// with its kind; they reach the host's log at its end, so the forwarder of single lines holds back
// meanwhile.
class ProblemCollector : public LogListener {
public:
    struct Line {
        wxString text;
        // A failure of the export, as against a warning it went on from.
        bool failure;
    };

    ProblemCollector() : LogListener(LOG_PROBLEM) { AddLogListener(this); }
    ~ProblemCollector() override { RemoveLogListener(this); }
    void Log(int level, const wxString& text) override {
        // Detailed logging switched on meanwhile raises every listener; only problems are handed on.
        if (level <= LOG_PROBLEM) lines.push_back({wxString(text).Trim(false), false});
    }
    void LogFailure(const wxString& text) override { lines.push_back({wxString(text).Trim(false), true}); }
    std::vector<Line> lines;

private:
    HostLogForwarder::Hold hold_;
};

// Each line keeps its kind in the host log: a failure is an error, a warning a warning, whether the
// export succeeded or not; a failed export's status is an error too.
void HandToHostLog(Interface* host, const std::vector<ProblemCollector::Line>& lines, const wxString& status,
                   bool succeeded) {
    LogSys* log = host ? host->Log() : nullptr;
    if (!log) return;
    const char* title = LoadPluginString(102);
    for (const ProblemCollector::Line& line : lines)
        log->LogEntry(line.failure ? SYSLOG_ERROR : SYSLOG_WARN, FALSE, title, "%s", line.text.utf8_str().data());
    log->LogEntry(succeeded ? SYSLOG_INFO : SYSLOG_ERROR, FALSE, title, "%s", status.utf8_str().data());
}

template <class ExportClass>
class ExportClassDesc : public ClassDesc {
public:
    ExportClassDesc(UINT className, ULONG classA, ULONG classB) : className_(className), classId_(classA, classB) {}
    int IsPublic() override { return TRUE; }
    void* Create(BOOL) override { return new ExportClass(); }
    const TCHAR* ClassName() override { return LoadPluginString(className_); }
    SClass_ID SuperClassID() override { return SCENE_EXPORT_CLASS_ID; }
    Class_ID ClassID() override { return classId_; }
    const TCHAR* Category() override { return LoadPluginString(119); }

private:
    UINT className_;
    Class_ID classId_;
};

}  // namespace

const TCHAR* QuorvelExportClass::LongDesc() { return LoadPluginDescriptionString(longDescription_); }
const TCHAR* QuorvelExportClass::ShortDesc() { return LoadPluginDescriptionString(shortDescription_); }
const TCHAR* QuorvelExportClass::AuthorName() { return MakerName; }
const TCHAR* QuorvelExportClass::CopyrightMessage() { return MakerNotice; }

void PipelineExportClass::ShowAbout(HWND) {
    if (wxTheApp) Dialogs::ShowAboutDialog();
}

int PipelineExportClass::DoExport(const TCHAR* name, ExpInterface*, Interface* host, BOOL suppressPrompts,
                                  DWORD options) {
    const wxString file = name ? wxString::FromUTF8(name) : wxString();
    const bool selected = (options & SCENE_EXPORT_SELECTED) != 0;
    if (!suppressPrompts) return Exporter::ExportToFile(file, selected, &Factory(), true) ? 1 : 0;
    // Nobody sees the pipeline's dialog: the host's log keeps what it would have shown.
    ProblemCollector problems;
    Exporter::lastStatus.clear();
    const bool succeeded = Exporter::ExportToFile(file, selected, &Factory(), false);
    wxString status = Exporter::lastStatus;
    if (status.empty()) status = succeeded ? "Export finished" : "Nothing was exported";
    HandToHostLog(host, problems.lines, status, succeeded);
    return succeeded ? 1 : 0;
}

ExporterHandlerFactory& QuorvelSceneExporter::Factory() { return QuorvelSceneExporterHandlerFactory::GetInstance(); }
ExporterHandlerFactory& QuorvelMeshExporter::Factory() { return QuorvelMeshExporterHandlerFactory::GetInstance(); }

void QuorvelCustomHelperIconExporter::ExportMesh(INode* node, const TCHAR* fileName) {
    Object* evaluated = node->EvalWorldState(time_, TRUE).obj;
    Object* converted = evaluated ? evaluated->ConvertToType(time_, triObjectClassID) : nullptr;
    if (!converted) return;
    MNMesh mesh;
    mesh.Init();
    mesh.Clear();
    mesh.AddTri(static_cast<TriObject*>(converted)->GetMesh());
    mesh.FillInMesh();
    if (converted != evaluated) converted->DeleteThis();
    HelperIcon icon;
    for (const MNEdge& edge : mesh.e)
        if (!edge.GetFlag(MN_EDGE_INVIS)) icon.edges.emplace_back(edge.v1, edge.v2);
    for (const MNVert& vertex : mesh.v) icon.points.push_back(vertex.p);
    if (icon.points.empty()) return;
    icon.Normalize();
    if (!icon.Save(fileName ? fileName : "", "Point3"))
        LogMessage(LOG_DETAILED, "The helper icon file '%s' is not written.", fileName ? fileName : "");
}

int QuorvelCustomHelperIconExporter::DoExport(const TCHAR* name, ExpInterface*, Interface* host, BOOL suppressPrompts,
                                              DWORD) {
    host_ = host ? host : GetCOREInterface();
    time_ = host_->GetTime();
    INode* root = host_->GetRootNode();
    const int count = root ? root->NumberOfChildren() : 0;
    // Without prompts the reason goes to the host's log, where a quiet export leaves its errors.
    const auto refuse = [&](const char* text) {
        if (suppressPrompts) {
            host_->Log()->LogEntry(SYSLOG_ERROR, FALSE, LoadPluginString(580), "%s", text);
            return 0;
        }
        MessagePrompt::Show(nullptr, text, wxString::FromUTF8(LoadPluginString(580)), wxOK);
        return 1;
    };
    if (count == 0) return refuse("There is no object to export");
    INode* source = nullptr;
    for (int i = 0; i < count && !source; ++i) {
        INode* child = root->GetChildNode(i);
        Object* object = child ? child->EvalWorldState(time_, TRUE).obj : nullptr;
        if (object && object->CanConvertToType(triObjectClassID)) source = child;
    }
    if (!source) return refuse("Couldn't find a mesh object to export");
    ExportMesh(source, name);
    return 1;
}

ClassDesc& SceneExporterClassDescriptor() {
    static ExportClassDesc<QuorvelSceneExporter> descriptor(102, 0x0cee3d67, 0x034e062f);
    return descriptor;
}

ClassDesc& MeshExporterClassDescriptor() {
    static ExportClassDesc<QuorvelMeshExporter> descriptor(910, 0x382b5c9b, 0x2d575d6d);
    return descriptor;
}

ClassDesc& CustomHelperIconExporterClassDescriptor() {
    static ExportClassDesc<QuorvelCustomHelperIconExporter> descriptor(576, 0x1cc73a58, 0x027d1fb3);
    return descriptor;
}

}  // namespace Quorvel
