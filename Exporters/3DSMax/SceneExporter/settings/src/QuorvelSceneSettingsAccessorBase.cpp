/*
 * Turns the raw scene settings into values an export can use at once: resolved folders, colours, a
 * scale factor, 64-bit flag masks and Ogre enum values. The methods keep no state here; each
 * combines the plain getters and setters of the class with what the running 3ds Max session or
 * Ogre reports. Colours and fog carry a source number: with 1 the host's value is taken, with 2
 * the given value is also pushed into the host. The setters keep the stored copy and the host in
 * step, and the getters rely on that when they choose which of the two to return.
 */
#include "settings/QuorvelSceneSettingsAccessor.h"

#include <Ogre.h>

#include "MaxSdk/Interface.h"
#include "foundation/BaseDirectory.h"
#include "foundation/FilePaths.h"
#include "foundation/Logging.h"
#include "settings/ApplicationAccessor.h"
#include "settings/BitmapRenaming.h"
#include "settings/BoundingRadius.h"

namespace Quorvel {

namespace {

// A Point3 has no alpha, so the colour is made fully opaque.
AColor HostColour(const Point3& colour) { return AColor(colour.x, colour.y, colour.z, 1.0f); }

// Source 2 can return the stored colour just as 0 does, because the setters wrote that same colour
// to the host. Source 1 reads the host live, so a later change there is seen without storing the
// settings again. An unknown source gives opaque black.
AColor SourcedColour(int source, const AColor& stored, const Point3& host) {
    switch (source) {
        case 0:
        case 2: return stored;
        case 1: return HostColour(host);
        default: return AColor(0.0f, 0.0f, 0.0f, 1.0f);
    }
}

// The settings store 0 or 1; any other stored type (2 is the choice's "Custom") would resolve to no
// folder at all, so it is read as the directory text against the host program directory, as the
// dialogs store "Custom", and a type no choice stands for is logged.
wxString ResolvedDirectory(int type, const wxString& directory) {
    BaseDirectory base;
    base.type = type == BaseDirectory::PROJECT_DIRECTORY ? type : int(BaseDirectory::MAX_DIRECTORY);
    // The custom type lies inside this range, so it falls back to the host directory silently. The
    // test relies on MAX_DIRECTORY being the lowest of the enum values and CUSTOM_DIRECTORY the
    // highest.
    if (type < BaseDirectory::MAX_DIRECTORY || type > BaseDirectory::CUSTOM_DIRECTORY)
        LogMessage(0, "A base directory of the unknown type %d is resolved against the host program directory", type);
    base.directory = directory;
    base.Resolve();
    return base.resolvedPath;
}

}  // namespace

wxString QuorvelSceneSettingsAccessorBase::GetRenamedBitmapPath(const wxString& fileName) const {
    return BitmapRenaming(*this).Renamed(fileName);
}

// The disallowed meshes form a deny list that counts only while mesh export is on; with it off, no
// object is included.
bool QuorvelSceneSettingsAccessorBase::AccessorIncludesObject(ObjectAccessor object) const {
    if (!GetExportMeshes()) return false;
    for (int i = 0; i < GetDisallowedMeshesCount(); ++i) {
        ObjectAccessor disallowed = GetDisallowedMeshes(i);
        // An entry whose node is null excludes nothing, so it is passed over before the
        // comparison.
        if (disallowed.node && disallowed == object) return false;
    }
    return true;
}

// The master scale of the stored unit is divided by the stored divisor: a scale of 2.54 and a
// divisor of 100 give 0.0254. A divisor of 0 leaves the scale as it is instead of producing
// infinity.
float QuorvelSceneSettingsAccessorBase::GetScaleFactor() const {
    wxString unit = GetSceneScaleUnit();
    float scale = ApplicationAccessor::GetMasterScale(unit);
    const float divisor = GetSceneScaleDivide();
    return divisor != 0.0f ? scale / divisor : scale;
}

AColor QuorvelSceneSettingsAccessorBase::GetAmbientColour() const {
    Interval valid = FOREVER;
    // The host colour is read at time 0, wherever the time slider stands, and it is fetched even
    // when the source then ignores it.
    return SourcedColour(GetAmbientLightColorSync(), GetAmbientLightColor(), GetCOREInterface()->GetAmbient(0, valid));
}

AColor QuorvelSceneSettingsAccessorBase::GetBackgroundColour() const {
    Interval valid = FOREVER;
    return SourcedColour(GetBackgroundColorSync(), GetBackgroundColor(), GetCOREInterface()->GetBackGround(0, valid));
}

// Source 0 stores the given colour, 1 ignores it and stores a snapshot of the host's, and 2 writes
// it to both places. Any other number changes only the stored source, which SourcedColour then
// answers with black.
void QuorvelSceneSettingsAccessorBase::SetAmbientColourSource(int source, const AColor& colour) {
    Interface* host = GetCOREInterface();
    Interval valid = FOREVER;
    SetAmbientLightColorSync(source);
    if (source == 0) SetAmbientLightColor(colour);
    if (source == 1) SetAmbientLightColor(HostColour(host->GetAmbient(host->GetTime(), valid)));
    if (source == 2) {
        // The host takes three channels, so the alpha survives only in the stored copy.
        host->SetAmbient(0, Point3(colour.r, colour.g, colour.b));
        SetAmbientLightColor(colour);
    }
}

// Follows the same cases as SetAmbientColourSource; a change to one needs the same change in the
// other, since both getters share SourcedColour.
void QuorvelSceneSettingsAccessorBase::SetBackgroundColourSource(int source, const AColor& colour) {
    Interface* host = GetCOREInterface();
    Interval valid = FOREVER;
    SetBackgroundColorSync(source);
    if (source == 0) SetBackgroundColor(colour);
    if (source == 1) SetBackgroundColor(HostColour(host->GetBackGround(host->GetTime(), valid)));
    if (source == 2) {
        host->SetBackGround(0, Point3(colour.r, colour.g, colour.b));
        SetBackgroundColor(colour);
    }
}

float QuorvelSceneSettingsAccessorBase::GetEnvironmentFarDistance() const {
    return GetAverageBoundingRadius(GetEnvironmentFarObject(), GetEnvironmentFar());
}

// Turns each flag of the object into one bit and joins the bits with OR, so duplicates do no harm.
// A named flag takes its bit from the scene's list of names, a nameless one uses the number stored
// with it. A name listed with bit 3 and a nameless 5 give 8 + 32 = 40.
std::uint64_t QuorvelSceneSettingsAccessorBase::FlagMask(const QuorvelObjectSettingsAccessor& object,
                                                         bool visibility) const {
    std::uint64_t mask = 0;
    const int count = visibility ? object.GetVisibilityFlagNamesCount() : object.GetQueryFlagNamesCount();
    const int aliases = visibility ? GetVisibilityFlagNamesCount() : GetQueryFlagNamesCount();
    for (int i = 0; i < count; ++i) {
        wxString name;
        int bit = 0;
        if (visibility)
            object.GetVisibilityFlagNames(i, name, bit);
        else
            object.GetQueryFlagNames(i, name, bit);
        if (!name.empty()) {
            // The number stored beside a name is dropped here, and -1 marks the flag as
            // unresolved. The search stops at the first match, and a name the scene does not list
            // adds nothing to the mask.
            bit = -1;
            for (int a = 0; a < aliases && bit == -1; ++a) {
                wxString alias;
                int aliasBit = 0;
                if (visibility)
                    GetVisibilityFlagNames(a, alias, aliasBit);
                else
                    GetQueryFlagNames(a, alias, aliasBit);
                if (alias == name) bit = aliasBit;
            }
        }
        // A bit outside 0..63 wraps into range, never shifting by a negative or too large amount.
        if (bit != -1) mask |= std::uint64_t(1) << (((bit % 64) + 64) % 64);
    }
    return mask;
}

std::uint64_t QuorvelSceneSettingsAccessorBase::ComputeFlagMask(QuorvelObjectSettingsAccessor object) const {
    return FlagMask(object, false);
}

std::uint64_t QuorvelSceneSettingsAccessorBase::ComputeFlagMask2(QuorvelObjectSettingsAccessor object) const {
    return FlagMask(object, true);
}

bool QuorvelSceneSettingsAccessorBase::IsOpenGLRenderSystem() const {
    const wxString format = GetVertexColorFormat();
    // A stored format outranks the running renderer: any word other than opengl, compared without
    // regard to case, answers false.
    if (!format.empty()) return format.IsSameAs("opengl", false);
    // The root may not exist yet, or may exist without a chosen render system; both cases end as a
    // null pointer.
    Ogre::Root* root = Ogre::Root::getSingletonPtr();
    Ogre::RenderSystem* renderSystem = root ? root->getRenderSystem() : nullptr;
    // Without a running render system the only one this platform has is OpenGL.
    return !renderSystem || renderSystem->getName().find("GL") != Ogre::String::npos;
}

int QuorvelSceneSettingsAccessorBase::GetOgreShadowTechnique() const {
    struct Technique {
        const char* word;
        Ogre::ShadowTechnique technique;
    };
    static const Technique techniques[] = {
        {"none", Ogre::SHADOWTYPE_NONE},
        {"stencilModulative", Ogre::SHADOWTYPE_STENCIL_MODULATIVE},
        {"stencilAdditive", Ogre::SHADOWTYPE_STENCIL_ADDITIVE},
        {"textureModulative", Ogre::SHADOWTYPE_TEXTURE_MODULATIVE},
        {"textureAdditive", Ogre::SHADOWTYPE_TEXTURE_ADDITIVE},
        {"textureModulativeIntegrated", Ogre::SHADOWTYPE_TEXTURE_MODULATIVE_INTEGRATED},
        {"textureAdditiveIntegrated", Ogre::SHADOWTYPE_TEXTURE_ADDITIVE_INTEGRATED}};
    const wxString word = GetShadowTechnique();
    for (const Technique& technique : techniques)
        if (word.IsSameAs(technique.word, false)) return technique.technique;
    // Reached by an empty word or one the table lacks, so a misspelt setting turns shadows off.
    return Ogre::SHADOWTYPE_NONE;
}

wxString QuorvelSceneSettingsAccessorBase::GetResolvedBaseDirectory() const {
    return ResolvedDirectory(GetBaseResourceDirectoryType(), GetBaseResourceDirectory());
}

wxString QuorvelSceneSettingsAccessorBase::GetResolvedBaseDirectory2() const {
    return ResolvedDirectory(GetBaseUserDataTypesDirectoryType(), GetBaseUserDataTypesDirectory());
}

// Unlike its two siblings this returns the path of a file, not of a folder.
wxString QuorvelSceneSettingsAccessorBase::GetResolvedBaseDirectory3() const {
    return JoinPath(ResolvedDirectory(GetBaseDefaultSceneFileDirectoryType(), GetBaseDefaultSceneFileDirectory()),
                    GetDefaultSceneFileName());
}

void QuorvelSceneSettingsAccessorBase::GetResourceLocations(std::vector<ResourceLocation>& locations) const {
    // Replaces what the caller passed in, and sizes the list first so that the getter can write
    // straight into its elements.
    locations.assign(GetResourceLocationsCount(), ResourceLocation());
    for (int i = 0; i < int(locations.size()); ++i) {
        wxString type;
        GetResourceLocations(i, locations[i].path, type, &locations[i].recursive);
        // Everything but zip counts as a directory, an empty type included.
        locations[i].isDirectory = !type.IsSameAs("zip", false);
    }
}

void QuorvelSceneSettingsAccessorBase::SetFogSource(int source, const wxString& mode, const AColor& colour,
                                                    float density, float start, float end, TimeValue t) {
    // All given values are stored first, whatever the source. If the host then reports no fog for
    // source 1, they simply remain.
    SetFogSync(source);
    SetFogMode(mode);
    SetFogColor(colour);
    SetFogDensity(density);
    SetFogStart(start);
    SetFogEnd(end);
    if (source == 1) {
        float hostStart = 0.0f, hostEnd = 0.0f;
        AColor hostColour;
        if (ApplicationAccessor::GetFog(hostStart, hostEnd, hostColour, t)) {
            // The host supplies colour, start and end only; mode and density stay as given.
            SetFogColor(hostColour);
            SetFogStart(hostStart);
            SetFogEnd(hostEnd);
        }
    } else if (source == 2 && !mode.empty()) {
        // Start and end are passed on for linear fog only, and the other modes send -1 for both.
        // An empty mode leaves the host's fog untouched.
        const bool linear = mode.IsSameAs("linear", false);
        ApplicationAccessor::SetFog(linear ? start : -1.0f, linear ? end : -1.0f, Color(colour.r, colour.g, colour.b), t);
    }
}

}  // namespace Quorvel
