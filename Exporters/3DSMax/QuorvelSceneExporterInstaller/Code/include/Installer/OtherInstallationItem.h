#pragma once

#include <string>

#include "Installer/InstallationContext.h"

namespace Quorvel {

// A file that goes with the plug-in, run for each host version in the folder its plug-in item found.
class OtherInstallationItem {
public:
    virtual ~OtherInstallationItem() = default;
    virtual std::string GetName() const = 0;
    virtual bool CanInstall(InstallationContext& context) = 0;
    virtual void Install(InstallationContext& context) = 0;
    virtual void Uninstall(InstallationContext& context) = 0;
};

// The two viewer programs, with their log and settings files on uninstall.
class InstallationItem_Viewers : public OtherInstallationItem {
public:
    std::string GetName() const override;
    bool CanInstall(InstallationContext& context) override;
    void Install(InstallationContext& context) override;
    void Uninstall(InstallationContext& context) override;
};

// The plug-in's HTML help book, in the host's "help/" folder.
class InstallationItem_HelpFile : public OtherInstallationItem {
public:
    std::string GetName() const override;
    bool CanInstall(InstallationContext& context) override;
    void Install(InstallationContext& context) override;
    void Uninstall(InstallationContext& context) override;
};

// One Cg runtime library: copied only over an older one, never deleted.
class InstallationItem_SomeCGFile : public OtherInstallationItem {
public:
    // The file name with the package's product version, when it has one.
    std::string GetName() const override;
    bool CanInstall(InstallationContext& context) override;
    void Install(InstallationContext& context) override;
    void Uninstall(InstallationContext& context) override;
    virtual std::string GetCgFileName() const = 0;
    std::string GetSourcePath() const;
};

class InstallationItem_CGDLL : public InstallationItem_SomeCGFile {
public:
    std::string GetCgFileName() const override { return "cg.dll"; }
};

class InstallationItem_CGD3D9DLL : public InstallationItem_SomeCGFile {
public:
    std::string GetCgFileName() const override { return "cgD3D9.dll"; }
};

class InstallationItem_CGGLDLL : public InstallationItem_SomeCGFile {
public:
    std::string GetCgFileName() const override { return "cgGL.dll"; }
};

}  // namespace Quorvel
