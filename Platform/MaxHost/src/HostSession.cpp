#include "MaxHost/HostSession.h"

#include <algorithm>
#include <cctype>

#include "MaxSdk/FunctionPublishing.h"
#include "MaxSdk/HostSceneFile.h"

namespace {

std::string Extension(const std::string& file) {
    std::size_t slash = file.find_last_of("/\\");
    std::size_t dot = file.find_last_of('.');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return std::string();
    std::string extension = file.substr(dot + 1);
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return extension;
}

bool SameText(const char* a, const std::string& b) {
    if (!a || std::string(a).size() != b.size()) return false;
    for (std::size_t i = 0; i < b.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
    return true;
}

// The function id a whole decimal number names, or -1.
FunctionID IdOf(const std::string& text) {
    if (text.empty() || text.size() > 9 || text.find_first_not_of("0123456789") != std::string::npos) return -1;
    return std::stoi(text);
}

std::string FolderOf(const std::string& path) {
    std::size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string(".") : path.substr(0, slash);
}

}  // namespace

HostSession::~HostSession() { Shutdown(); }

bool HostSession::Start(const std::string& libraryPath, std::string& error) {
    if (started_) {
        error = "the host has already started a plug-in";
        return false;
    }
    if (!library_.Load(libraryPath, error)) return false;
    MaxSdk::SetPluginModule(library_.Instance(), FolderOf(libraryPath));
    const TCHAR* description = library_.LibDescription();
    description_ = description ? description : "";
    int count = library_.LibNumberClasses();
    for (int i = 0; i < count; ++i) {
        ClassDesc* desc = library_.LibClassDesc(i);
        if (!desc) {
            error = "the plug-in library gives no class for entry " + std::to_string(i);
            library_.Unload();
            classes_.clear();
            return false;
        }
        classes_.push_back(desc);
    }
    // Any version is accepted; the plug-in reports the one it was built for.
    version_ = library_.LibVersion();
    autoDefer_ = library_.CanAutoDefer();
    for (ClassDesc* desc : classes_) GetClassDirectory().AddClass(desc);
    started_ = true;
    if (!classes_.empty() && classes_[0]->SuperClassID() == GUP_CLASS_ID) {
        utility_ = static_cast<GUP*>(classes_[0]->Create(FALSE));
        if (utility_) utility_->Start();
    }
    return true;
}

bool HostSession::OpenScene(const std::string& file, std::string& error) { return MaxSdk::OpenScene(file, error); }

bool HostSession::Export(const std::string& file, bool selectedOnly, std::string& error) {
    std::string extension = Extension(file);
    for (ClassDesc* desc : classes_) {
        if (desc->SuperClassID() != SCENE_EXPORT_CLASS_ID) continue;
        auto* exporter = static_cast<SceneExport*>(desc->Create(FALSE));
        if (!exporter) continue;
        bool matches = false;
        for (int i = 0; i < exporter->ExtCount() && !matches; ++i) matches = SameText(exporter->Ext(i), extension);
        if (matches) {
            ExpInterface companion;
            exporter->DoExport(file.c_str(), &companion, GetCOREInterface(), TRUE,
                               selectedOnly ? SCENE_EXPORT_SELECTED : 0);
            delete exporter;
            return true;
        }
        delete exporter;
    }
    error = "no export class of the plug-in writes '" + extension + "' files";
    return false;
}

bool HostSession::RunAction(const std::string& action, std::string& error) {
    FunctionID number = IdOf(action);
    for (ClassDesc* desc : classes_) {
        auto* published = dynamic_cast<ClassDesc2*>(desc);
        for (int i = 0; published && i < published->NumInterfaces(); ++i) {
            FPInterface* fp = published->GetInterfaceAt(i);
            FPInterfaceDesc* interfaceDesc = fp ? fp->GetDesc() : nullptr;
            if (!interfaceDesc || !(interfaceDesc->flags & FP_ACTIONS)) continue;
            const FPFunctionDef* function =
                number >= 0 ? interfaceDesc->FindFunction(number) : interfaceDesc->FindFunction(action);
            if (!function) continue;
            FPValue result;
            if (fp->_dispatch_fn(function->ID, GetCOREInterface()->GetTime(), result, nullptr) == FPS_OK) return true;
            error = std::string("the action '") + action + "' of the interface '" +
                    (interfaceDesc->internal_name ? interfaceDesc->internal_name : "") + "' did not run";
            return false;
        }
    }
    error = "the plug-in has no action '" + action + "'";
    return false;
}

void HostSession::Shutdown() {
    if (!started_) return;
    started_ = false;
    BroadcastNotification(NOTIFY_SYSTEM_SHUTDOWN);
    if (utility_) {
        utility_->Stop();
        utility_->DeleteThis();
        utility_ = nullptr;
    }
    // The scene and the class table may hold the library's objects: both go before it is unloaded.
    GetCOREInterface()->ClearScene();
    GetClassDirectory().Clear();
    classes_.clear();
    library_.Unload();
    MaxSdk::SetPluginModule(nullptr, std::string());
}
