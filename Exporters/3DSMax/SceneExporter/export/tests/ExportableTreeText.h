#pragma once

#include <memory>
#include <string>

#include "export/ExportableObject.h"
#include "export/ExporterContext.h"
#include "export/ObjectTypes.h"
#include "settings/QuorvelSceneSettingsAccessor.h"

namespace QuorvelTest {

// The tree as text: one line per object with its type and both unique names; attached children
// are marked "@", submeshes "#"; dependencies follow in braces, "?" marking one left unresolved.
inline void PrintExportableTree(const Quorvel::ExportableObject& object, const std::string& indent, const char* mark,
                                std::string& text)
{
    text += indent + mark + (object.type ? object.type->GetDescriptor().GetName() : "none") + " " +
            object.node.GetName(true).ToStdString();
    if (object.node.GetName(false) != object.node.GetName(true))
        text += "/" + object.node.GetName(false).ToStdString();
    if (!object.dependencies.empty()) {
        text += " {";
        for (const Quorvel::ExportableObject::Dependency& dependency : object.dependencies)
            text += " " + dependency.node.GetName(true).ToStdString() + (object.GetDependency(dependency.node) ? "" : "?");
        text += " }";
    }
    text += "\n";
    for (const auto& child : object.children)
        PrintExportableTree(*child, indent + "  ", "", text);
    for (const auto& child : object.attachedChildren)
        PrintExportableTree(*child, indent + "  ", "@", text);
    for (const auto& child : object.submeshChildren)
        PrintExportableTree(*child, indent + "  ", "#", text);
}

// Builds the current scene's tree as an export does (resolved, optionally cut to the selection) into
// context and root, which the caller keeps for further checks, and prints it.
inline std::string BuildExportableTreeText(const Quorvel::SceneExportSettings& exportSettings,
                                           std::unique_ptr<Quorvel::ExporterContext>& context,
                                           Quorvel::ExportableObjectPtr& root, bool keepSelected = false)
{
    using namespace Quorvel;
    context.reset(new ExporterContext(nullptr, QuorvelSceneSettingsAccessor(true), exportSettings));
    root.reset(new ExportableObject);
    root->Build(ObjectAccessor(), *context);
    root->ResolveDependencies(*context);
    if (keepSelected)
        context->KeepSelectedObjects(*root);
    std::string text;
    PrintExportableTree(*root, "", "", text);
    return text;
}

}  // namespace QuorvelTest
