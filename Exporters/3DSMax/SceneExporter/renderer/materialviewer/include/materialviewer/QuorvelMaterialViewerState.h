#pragma once

#include <OgreColourValue.h>
#include <OgreMaterial.h>
#include <OgreQuaternion.h>
#include <OgreVector.h>
#include <wx/gdicmn.h>
#include <wx/string.h>
#include <wx/thread.h>

#include <vector>

#include "foundation/UpAxisConversion.h"
#include "materials/QuorvelMaterialConnector.h"
#include "settings/MaterialReference.h"
#include "settings/QuorvelSceneSettingsAccessor.h"

namespace Ogre {
class Camera;
class Entity;
class Light;
class RenderWindow;
class SceneManager;
class SceneNode;
class Viewport;
}  // namespace Ogre

class wxWindow;

namespace Quorvel {

class QuorvelMaterial;
struct QuorvelMaterialMessage;

// Where a viewer colour comes from; stored as an int.
enum ViewerColourMode { Separate = 0, CopyFromSceneSettings = 1, CopyToSceneSettings = 2 };

// The viewer's camera: placed in host coordinates (Z up) at `position`, looking at the origin.
struct MaterialViewerCamera {
    Ogre::Camera* camera = nullptr;
    Ogre::Vector3 position{0.0f, -150.0f, 0.0f};
    float aspectRatio = 1.0f;

    // Position, orientation and aspect ratio onto the camera; nothing without one.
    void Place(const UpAxisConversion& conversion, float scale) const;
};

// One light of the viewer. The record outlives the OGRE objects: after they are destroyed `light` and
// `node` are stale until the next creation replaces them.
struct MaterialViewerLight {
    Ogre::Light* light = nullptr;
    Ogre::SceneNode* node = nullptr;
    Ogre::Vector3 position = Ogre::Vector3::ZERO;
    Ogre::ColourValue diffuse{0.7f, 0.7f, 0.7f, 1.0f};
    Ogre::ColourValue specular{0.2f, 0.2f, 0.2f, 1.0f};

    // The node at `position`, its -Z axis at the origin, so the light shines away from the origin.
    void Place(const UpAxisConversion& conversion, float scale) const;
    // The record's colours onto the light, alpha 1; nothing without one.
    void ApplyColours() const;
};

// The OGRE side of the material viewer: its own scene manager with a camera, one directional light
// and three preview meshes (sphere, cube, plane; one visible) in a render window inside the viewer
// window, wearing one material that the connector converts from the viewed plug-in material. Positions
// and rotations are kept in host coordinates and placed through the scene's up axis and scale. The
// window and the settings dialog read and write the plain members directly. User-interface thread only.
class QuorvelMaterialViewerState {
public:
    QuorvelMaterialViewerState();
    ~QuorvelMaterialViewerState();

    // Creates the render window in the viewer window and the scene in it. Nothing without a render
    // system: the viewer then keeps only its members.
    void CreateOgreResources(wxWindow* window);
    // Nothing without a render window, so a second call is harmless.
    void DestroyOgreResources();
    bool HasOgreResources() const { return renderWindow != nullptr; }

    // Under the render lock, from the viewer's frame listener.
    void BeforeRenderFrame();
    void AfterRenderFrame();
    // Under the render lock: the viewer follows whichever plug-in material was edited last.
    void OnMaterialMessage(const QuorvelMaterialMessage& message);

    void SetViewedMaterial(QuorvelMaterial* material);
    void ClearViewedMaterial();
    QuorvelMaterial* GetViewedMaterial() const;

    wxString GetScheme() const { return scheme; }
    // Applies the scheme ("Default" when empty) to the material manager and the viewport at once.
    void SetScheme(const wxString& text);
    // The ambient colour used for rendering.
    Ogre::ColourValue GetAmbientColour() const;
    Ogre::ColourValue GetSceneBackgroundColour() const;
    void SetAmbientColourMode(ViewerColourMode mode);

    // Turns the object about the host's fixed Z (horizontal motion) and X (vertical motion) axes;
    // Control keeps only X, Shift only Z.
    void RotateObject(const wxPoint& current, const wxPoint& previous, bool controlDown, bool shiftDown);
    // Back to the identity rotation.
    void ResetObjectRotation();
    // The object whose index equals `objectIndex` is shown, the others hidden.
    void ShowPreviewObject();
    void RebuildPreviewObjects();

    // The point lights are placed relative to: the negated start position of the camera.
    static const Ogre::Vector3 LightAnchor;

    int renderWindowWidth = 300;
    int renderWindowHeight = 300;
    Ogre::RenderWindow* renderWindow = nullptr;
    Ogre::SceneManager* sceneManager = nullptr;
    Ogre::MaterialPtr material;
    Ogre::Viewport* viewport = nullptr;
    int objectIndex = 0;
    Ogre::Entity* previewEntities[3] = {nullptr, nullptr, nullptr};
    Ogre::SceneNode* objectNode = nullptr;
    Ogre::Quaternion orientation = Ogre::Quaternion::IDENTITY;
    MaterialViewerCamera camera;
    std::vector<MaterialViewerLight> lights;
    size_t currentLight = 0;
    UpAxisConversion conversion;
    float scale = 1.0f;
    bool tangentsAsTextureCoordinates = false;
    bool openGLRenderSystem = false;
    bool generateTangents = true;
    bool generateBinormals = false;
    bool storeTangentParityInW = false;
    wxString scheme;
    Ogre::ColourValue backgroundColour{0.0f, 0.0f, 0.0f, 1.0f};
    ViewerColourMode backgroundMode = Separate;
    Ogre::ColourValue ambientColour{0.2f, 0.2f, 0.2f, 1.0f};
    ViewerColourMode ambientMode = Separate;
    wxCriticalSection screenshotLock;
    wxString pendingScreenshot;
    int lastUpdateCounter = -1;
    MaterialReference viewedMaterial;
    QuorvelMaterialConnector connector;
    QuorvelSceneSettingsAccessor sceneSettings;

private:
    void CreateLights();
    void ApplyObjectOrientation();
    void ApplyScheme();
    // Reads the scene settings the viewer uses when their update counter moved.
    void ReadSceneSettings();
    // The connector's materials; a change drops what it converted, and an OGRE material without a
    // plug-in material keeps one default technique and pass.
    void SetConnectorOgreMaterial(Ogre::Material* ogre);
    void SetConnectorMaterial(QuorvelMaterial* material);
};

}  // namespace Quorvel
