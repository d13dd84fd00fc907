/*
 * Runs a plug-in library inside the host process: loads it, registers its classes, starts its
 * utility, and then serves requests given as text, such as opening scenes, exporting, running
 * actions and calling script functions. Start has to succeed before the calls that search the
 * library's classes can find anything, since they walk the list it fills. Requests that can fail
 * return false and leave the reason in error. Shutdown takes everything down in the reverse
 * direction, with the library last, because scene objects, class descriptions and viewports may
 * all depend on its code.
 */
#include "MaxHost/HostSession.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <locale>
#include <sstream>

#include <sys/stat.h>
#include <unistd.h>

#include "MaxSdk/FunctionPublishing.h"
#include "MaxSdk/HostUserInterface.h"
#include "MaxSdk/HostDirectories.h"
#include "MaxSdk/HostHeap.h"
#include "MaxSdk/HostSceneFile.h"
#include "MaxSdk/MenuManager.h"

namespace {

// Lower-cased text after the last dot, so "/tmp/Scene.FBX" gives "fbx". A dot before the last
// slash belongs to a folder: "a.b/file" has no extension and gives an empty string.
std::string Extension(const std::string& file) {
    std::size_t slash = file.find_last_of("/\\");
    std::size_t dot = file.find_last_of('.');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return std::string();
    std::string extension = file.substr(dot + 1);
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return extension;
}

// Compares without regard to case; a null text equals nothing, not even an empty string. The size
// check comes first, so the loop can index both texts by the same range.
bool SameText(const char* a, const std::string& b) {
    if (!a || std::string(a).size() != b.size()) return false;
    for (std::size_t i = 0; i < b.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
    return true;
}

// The function id a whole decimal number names, or -1.
FunctionID IdOf(const std::string& text) {
    // Nine digits is the longest text accepted, since 999999999 still fits an int and std::stoi
    // then cannot throw. A sign, a space or a tenth digit gives -1.
    if (text.empty() || text.size() > 9 || text.find_first_not_of("0123456789") != std::string::npos) return -1;
    return std::stoi(text);
}

// Used in error messages only, so an interface without a description or name gives empty text
// instead of failing.
std::string InterfaceName(FPInterface* fp) {
    FPInterfaceDesc* desc = fp->GetDesc();
    return desc && desc->internal_name ? desc->internal_name : "";
}

// Command-line arguments of one call, separated by commas.
std::vector<std::string> Split(const std::string& text) {
    std::vector<std::string> words;
    std::size_t start = 0;
    for (std::size_t comma; (comma = text.find(',', start)) != std::string::npos; start = comma + 1)
        words.push_back(text.substr(start, comma - start));
    // The rest after the last comma is added even when empty: "a,,b" gives three words and an
    // empty text gives one empty word, never none. Callers that mean "no words" have to avoid the
    // call.
    words.push_back(text.substr(start));
    return words;
}

// Converts a command-line word to a value of the parameter's type; false with the reason in error.
bool ToValue(const std::string& word, ParamType2 type, FPValue& value, std::string& error) {
    // The answer at the end is whether error is empty, so error must be empty on entry: text left
    // from an earlier failure would turn a good word into a refusal.
    value.type = type;
    char* end = nullptr;
    switch (type) {
        case TYPE_INT:
        case TYPE_TIMEVALUE: {
            long number = std::strtol(word.c_str(), &end, 10);
            value.i = int(number);
            // An empty word needs its own test because strtol stops at its terminator, just as
            // after a full number. "12x" leaves end at the x, and a number too large for an int no
            // longer equals its narrowed copy.
            if (word.empty() || *end || number != value.i) error = "'" + word + "' is no whole number";
            break;
        }
        case TYPE_FLOAT: {
            std::istringstream in(word);
            // The classic locale keeps the decimal point a dot whatever locale the process runs
            // in. Trailing spaces are allowed, but anything else after the number is refused, as
            // in "1.5x".
            in.imbue(std::locale::classic());
            if (!(in >> value.f) || !(in >> std::ws).eof()) error = "'" + word + "' is no number";
            break;
        }
        case TYPE_BOOL:
            value.i = word == "true" ? 1 : 0;
            if (word != "true" && word != "false") error = "'" + word + "' is neither true nor false";
            break;
        case TYPE_STRING: value.s = word; break;
        case TYPE_INODE:
            value.n = GetCOREInterface()->GetINodeByName(word.c_str());
            if (!value.n) error = "no node is named '" + word + "'";
            break;
        case TYPE_MTL:
            value.mtl = GetCOREInterface7()->FindMtlNameInScene(word.c_str());
            if (!value.mtl) error = "no scene material is named '" + word + "'";
            break;
        default: error = "parameters of type " + std::to_string(int(type)) + " cannot come from a command line";
    }
    return error.empty();
}

// Text for a call's result. Booleans come out as 1 or 0, although arguments are written true or
// false; absent objects give "null", and types not listed, such as a function without a result,
// give empty text.
std::string ResultText(const FPValue& value) {
    switch (value.type) {
        case TYPE_INT:
        case TYPE_BOOL:
        case TYPE_TIMEVALUE: return std::to_string(value.i);
        case TYPE_FLOAT: {
            std::ostringstream out;
            out.imbue(std::locale::classic());
            out << value.f;
            return out.str();
        }
        case TYPE_STRING: return value.s;
        case TYPE_INODE: return value.n ? value.n->GetName() : "null";
        case TYPE_MTL: return value.mtl ? value.mtl->GetName().str() : "null";
        case TYPE_REFTARG: {
            if (!value.r) return "null";
            TSTR name;
            value.r->GetClassName(name);
            return name.str();
        }
        default: return std::string();
    }
}

// The part before the last slash; a bare file name lies in the current folder, ".".
std::string FolderOf(const std::string& path) {
    std::size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string(".") : path.substr(0, slash);
}

// The folder for files kept "beside the program" when the program's own folder is not writable.
std::string ConfigurationFolder() {
    const char* config = std::getenv("XDG_CONFIG_HOME");
    const char* home = std::getenv("HOME");
    std::string base = config && *config ? config : std::string(home ? home : ".") + "/.config";
    // mkdir makes one level at a time, so the base comes before the folder in it. Its result is
    // ignored because the folders usually exist already, which it reports as an error.
    mkdir(base.c_str(), 0755);
    std::string folder = base + "/Quorvel";
    mkdir(folder.c_str(), 0755);
    return folder;
}

std::string WorkingFolder() {
    char buffer[4096];
    return getcwd(buffer, sizeof buffer) ? std::string(buffer) : std::string(".");
}

}  // namespace

// Only the root directory moves to the configuration folder when the program's folder cannot be
// written; help stays beside the program either way.
void HostSession::SetDefaultDirectories(const std::string& programFolder) {
    bool writable = access(programFolder.c_str(), W_OK) == 0;
    MaxSdk::SetHostDirectory(APP_MAXROOT_DIR, writable ? programFolder : ConfigurationFolder());
    MaxSdk::SetHostDirectory(APP_HELP_DIR, programFolder + "/help");
    MaxSdk::SetHostDirectory(APP_PROJECT_FOLDER_DIR, WorkingFolder());
}

bool HostSession::SetDirectory(const std::string& assignment, std::string& error) {
    std::size_t equals = assignment.find('=');
    // The first equals sign divides the text, so a folder may contain more of them: "4=/a=b" sets
    // directory 4 to "/a=b".
    FunctionID id = equals == std::string::npos ? -1 : IdOf(assignment.substr(0, equals));
    if (id < 0) {
        error = "'" + assignment + "' is no <directory id>=<folder>";
        return false;
    }
    MaxSdk::SetHostDirectory(id, assignment.substr(equals + 1));
    return true;
}

HostSession::~HostSession() { Shutdown(); }

bool HostSession::Start(const std::string& libraryPath, std::string& error) {
    if (started_) {
        error = "the host has already started a plug-in";
        return false;
    }
    MaxSdk::KeepFreedMemory();
    if (!library_.Load(libraryPath, error)) return false;
    MaxSdk::SetPluginModule(library_.Instance(), FolderOf(libraryPath));
    mainWindow_.Build();
    const TCHAR* description = library_.LibDescription();
    description_ = description ? description : "";
    int count = library_.LibNumberClasses();
    for (int i = 0; i < count; ++i) {
        ClassDesc* desc = library_.LibClassDesc(i);
        // Classes are registered only after every entry has been fetched, so a missing one leaves
        // none of them in the class directory. The clean-up happens here because started_ is still
        // false and Shutdown would return at once.
        if (!desc) {
            error = "the plug-in library gives no class for entry " + std::to_string(i);
            UnloadLibrary();
            classes_.clear();
            return false;
        }
        classes_.push_back(desc);
    }
    // Any version is accepted; the plug-in reports the one it was built for.
    version_ = library_.LibVersion();
    autoDefer_ = library_.CanAutoDefer();
    for (ClassDesc* desc : classes_) GetClassDirectory().AddClass(desc);
    // The host turns the action interfaces into action tables before it starts the utility, which
    // builds its menus from them.
    GetActionManager()->BuildTables();
    started_ = true;
    // Only the library's first class is considered for the utility. A library without one, or
    // whose utility declines to stay, still counts as started.
    if (!classes_.empty() && classes_[0]->SuperClassID() == GUP_CLASS_ID) {
        utility_ = static_cast<GUP*>(classes_[0]->Create(FALSE));
        // Any answer but 0 asks the host not to keep the utility: it is deleted at once and never stopped.
        if (utility_ && utility_->Start() != 0) {
            utility_->DeleteThis();
            utility_ = nullptr;
        }
    }
    return true;
}

bool HostSession::OpenScene(const std::string& file, std::string& error) { return MaxSdk::OpenScene(file, error); }

bool HostSession::MergeScene(const std::string& file, std::string& error) { return MaxSdk::MergeScene(file, error); }

bool HostSession::SaveScene(const std::string& file, std::string& error) { return MaxSdk::SaveScene(file, error); }

void HostSession::ResetScene() { GetCOREInterface()->ResetScene(); }

void HostSession::NewScene() { GetCOREInterface()->NewScene(1); }

bool HostSession::Select(const std::string& names, std::string& error) {
    std::vector<INode*> nodes;
    // Every name is resolved before the selection changes, so one unknown name leaves the old
    // selection as it was. Empty text yields no names and just clears the selection.
    for (const std::string& name : names.empty() ? std::vector<std::string>() : Split(names)) {
        INode* node = GetCOREInterface()->GetINodeByName(name.c_str());
        if (!node) {
            error = "no node is named '" + name + "'";
            return false;
        }
        nodes.push_back(node);
    }
    GetCOREInterface()->ClearNodeSelection(FALSE);
    for (INode* node : nodes) GetCOREInterface()->SelectNode(node, 0);
    return true;
}

bool HostSession::SetTime(const std::string& ticks, std::string& error) {
    char* end = nullptr;
    long long time = std::strtoll(ticks.c_str(), &end, 10);
    // strtoll clamps a number too large for it to the limits of long long, which the range test
    // then refuses as well.
    if (ticks.empty() || *end || time < INT32_MIN || time > INT32_MAX) {
        error = "'" + ticks + "' is no whole number of ticks";
        return false;
    }
    GetCOREInterface()->SetTime(TimeValue(time));
    return true;
}

// The first export class that lists the file's extension decides the outcome; later ones are not
// tried, even if it fails.
bool HostSession::Export(const std::string& file, bool selectedOnly, std::string& error) {
    std::string extension = Extension(file);
    for (ClassDesc* desc : classes_) {
        if (desc->SuperClassID() != SCENE_EXPORT_CLASS_ID) continue;
        auto* exporter = static_cast<SceneExport*>(desc->Create(FALSE));
        if (!exporter) continue;
        bool matches = false;
        for (int i = 0; i < exporter->ExtCount() && !matches; ++i) matches = SameText(exporter->Ext(i), extension);
        if (matches) {
            LogSys* log = GetCOREInterface()->Log();
            // Entries already in the log belong to earlier work. With 5 there before the export,
            // reading starts at index 5, so only errors this export added are quoted.
            const std::size_t logged = log->Entries().size();
            ExpInterface companion;
            const int result = exporter->DoExport(file.c_str(), &companion, GetCOREInterface(), TRUE,
                                                  selectedOnly ? SCENE_EXPORT_SELECTED : 0);
            delete exporter;
            // A quiet export leaves its reasons in the host's log; one that logged an error failed,
            // whatever it answered.
            error = "the export to '" + file + "' failed:";
            bool reasons = false;
            for (std::size_t i = logged; i < log->Entries().size(); ++i) {
                if (!(log->Entries()[i].type & SYSLOG_ERROR)) continue;
                error += (reasons ? "; " : " ") + log->Entries()[i].text;
                reasons = true;
            }
            if (result != 0 && !reasons) {
                error.clear();
                return true;
            }
            if (!reasons) error += " the plug-in logged no reason";
            return false;
        }
        delete exporter;
    }
    error = "no export class of the plug-in writes '" + extension + "' files";
    return false;
}

// Searches the interfaces carrying the flag, in class order, and returns the first match with its
// interface in owner. Text of up to nine digits is looked up as an id only, anything else as a
// name. When nothing matches, owner is reset to null, since the search leaves its last candidate
// there.
const FPFunctionDef* HostSession::FindPublished(const std::string& function, USHORT flag, FPInterface*& owner) const {
    FunctionID number = IdOf(function);
    for (ClassDesc* desc : classes_) {
        auto* published = dynamic_cast<ClassDesc2*>(desc);
        for (int i = 0; published && i < published->NumInterfaces(); ++i) {
            owner = published->GetInterfaceAt(i);
            FPInterfaceDesc* interfaceDesc = owner ? owner->GetDesc() : nullptr;
            if (!interfaceDesc || !(interfaceDesc->flags & flag)) continue;
            const FPFunctionDef* found =
                number >= 0 ? interfaceDesc->FindFunction(number) : interfaceDesc->FindFunction(function);
            if (found) return found;
        }
    }
    owner = nullptr;
    return nullptr;
}

bool HostSession::RunAction(const std::string& action, std::string& error) {
    FPInterface* owner = nullptr;
    const FPFunctionDef* function = FindPublished(action, FP_ACTIONS, owner);
    if (!function) {
        error = "the plug-in has no action '" + action + "'";
        return false;
    }
    FPValue result;
    if (owner->_dispatch_fn(function->ID, GetCOREInterface()->GetTime(), result, nullptr) == FPS_OK) return true;
    error = "the action '" + action + "' of the interface '" + InterfaceName(owner) + "' did not run";
    return false;
}

// Takes "name" or "name=word,word". "f" passes no arguments, while "f=" passes one empty word,
// which suits a string parameter.
bool HostSession::CallFunction(const std::string& call, std::string& result, std::string& error) {
    std::size_t equals = call.find('=');
    std::string name = call.substr(0, equals);
    std::vector<std::string> words = equals == std::string::npos ? std::vector<std::string>() : Split(call.substr(equals + 1));
    FPInterface* owner = nullptr;
    const FPFunctionDef* function = FindPublished(name, FP_CORE, owner);
    if (!function) {
        error = "the plug-in has no script function '" + name + "'";
        return false;
    }
    // The counts must agree before conversion, because the loop below indexes the function's
    // parameters by word.
    if (words.size() != function->params.size()) {
        error = "the script function '" + name + "' takes " + std::to_string(function->params.size()) +
                " arguments, not " + std::to_string(words.size());
        return false;
    }
    FPParams params;
    for (std::size_t i = 0; i < words.size(); ++i) {
        params.params.emplace_back();
        if (!ToValue(words[i], function->params[i].type, params.params.back(), error)) {
            error = "argument " + std::to_string(i + 1) + " of '" + name + "': " + error;
            return false;
        }
    }
    FPValue value;
    if (owner->_dispatch_fn(function->ID, GetCOREInterface()->GetTime(), value, &params) != FPS_OK) {
        error = "the script function '" + name + "' of the interface '" + InterfaceName(owner) + "' did not run";
        return false;
    }
    result = ResultText(value);
    return true;
}

bool HostSession::OpenViewport(const std::string& typeName, std::string& error) {
    if (!mainWindow_.Exists()) {
        error = "there is no main window to open a viewport in";
        return false;
    }
    // The name must match exactly, including case, and the first type bearing it is used; types
    // without a name are passed over.
    for (ViewWindow* type : MaxSdk::UserInterface().viewWindows) {
        const TCHAR* name = type->GetName();
        if (!name || typeName != name) continue;
        if (mainWindow_.OpenExtendedViewport(*type, 400, 300)) return true;
        error = "the viewport type '" + typeName + "' gave no window";
        return false;
    }
    error = "no viewport type is named '" + typeName + "'";
    return false;
}

void HostSession::Shutdown() {
    if (!started_) return;
    // Cleared before anything else, so a second call, such as the destructor's after an explicit
    // Shutdown, does nothing.
    started_ = false;
    // Sent while the utility, the scene and the library are all still there to respond to it.
    BroadcastNotification(NOTIFY_SYSTEM_SHUTDOWN);
    if (utility_) {
        utility_->Stop();
        utility_->DeleteThis();
        utility_ = nullptr;
    }
    // Closing a viewport calls its type's DestroyViewWindow, so it has to happen while the type
    // still exists.
    mainWindow_.CloseExtendedViewports();
    // The scene and the class table may hold the library's objects: both go before it is unloaded.
    GetCOREInterface()->ClearScene();
    GetClassDirectory().Clear();
    GetActionManager()->BuildTables();
    GetMenuManager()->Reset();
    classes_.clear();
    UnloadLibrary();
}

void HostSession::UnloadLibrary() {
    // The window goes first: destroying it closes any viewports still open, which calls into their
    // types. Start's failure path relies on this order too.
    mainWindow_.Destroy();
    library_.Unload();
    MaxSdk::SetPluginModule(nullptr, std::string());
}
