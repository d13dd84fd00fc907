#pragma once

#include <string>

#include "Installer/InstallationContext.h"

namespace Quorvel {

// What the installer puts into one host version and edition: the plug-in built for the chosen OGRE
// version. The other items of a host version run in the folder its plug-in item found.
class PluginInstallationItem {
public:
    struct Name {
        std::string displayName;
        // Part of the package folder name, as in "Max2011-Ogre1.8.x-x64".
        std::string packageKey;
    };

    virtual ~PluginInstallationItem() = default;
    virtual const Name& GetName() const = 0;
    virtual bool CanInstall(InstallationContext& context) = 0;
    // Why the host that was found cannot take the plug-in, for the dialog to show beside it; empty
    // when it can, and when there is no host to tell of.
    virtual std::string GetInstallProblem(InstallationContext&) { return {}; }
    // Whether the dialog shows its long-install notice before this item.
    virtual bool NeedsInstallNotice() const { return false; }
    virtual void Install(InstallationContext& context) = 0;
    virtual void Uninstall(InstallationContext& context) = 0;
};

// A version of the host, found in the registry; installing copies the plug-in into its "plugins/"
// folder, uninstalling starts the host once so the plug-in can take itself out, then deletes its files.
class InstallationItem_3DSMaxPlugin : public PluginInstallationItem {
public:
    explicit InstallationItem_3DSMaxPlugin(bool plainEdition) : plainEdition(plainEdition) {}

    bool CanInstall(InstallationContext& context) override;
    // The folder's problem (see InstallDirectoryProblem), or a "plugins/" folder that is missing or
    // cannot be written.
    std::string GetInstallProblem(InstallationContext& context) override;
    void Install(InstallationContext& context) override;
    void Uninstall(InstallationContext& context) override;
    // The host's major version number (13 for 2011).
    virtual int GetMaxVersion() const = 0;

    // The install directory as the registry stores it; false when it is not there.
    bool FindInstallDir(std::string& directory) const;

protected:
    // The name for this item's edition; Design names are empty for versions without that edition.
    const Name& SelectName(const Name& plain, const Name& design) const { return plainEdition ? plain : design; }

private:
    // The install directory, with a separator at its end, into the context's target directory; a
    // failure when it is missing or is no place the host can live in (see InstallDirectoryProblem).
    bool FindTargetDirectory(InstallationContext& context) const;
    std::string GetPackageFolder(const InstallationContext& context) const;

    bool plainEdition;
};

// Why a directory cannot be a host's program folder (empty, relative, the filesystem root or the
// installer's working folder), or empty text when it can.
std::string InstallDirectoryProblem(const std::string& directory, const std::string& workingFolder);

#define QUORVEL_MAX_VERSION_ITEM(ClassName)                                        \
    class ClassName : public InstallationItem_3DSMaxPlugin {                        \
    public:                                                                         \
        using InstallationItem_3DSMaxPlugin::InstallationItem_3DSMaxPlugin;         \
        const Name& GetName() const override;                                       \
        int GetMaxVersion() const override;                                         \
    }

QUORVEL_MAX_VERSION_ITEM(InstallationItem_3DSMax9);
QUORVEL_MAX_VERSION_ITEM(InstallationItem_3DSMax2008);
QUORVEL_MAX_VERSION_ITEM(InstallationItem_3DSMax2009);
QUORVEL_MAX_VERSION_ITEM(InstallationItem_3DSMax2010);
QUORVEL_MAX_VERSION_ITEM(InstallationItem_3DSMax2011);

#undef QUORVEL_MAX_VERSION_ITEM

}  // namespace Quorvel
