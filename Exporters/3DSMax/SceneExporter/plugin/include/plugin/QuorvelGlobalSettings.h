#pragma once

#include <wx/string.h>

namespace Quorvel {

class QuorvelSceneSettingsAccessor;

// The plug-in's process-wide preferences, those of the user's host installation rather than of a
// scene: what new scenes' settings start from, the default animation sampling, the external viewer,
// the renderer, the scene views and detailed logging. A plain value: copies carry every field.
class QuorvelGlobalSettings {
public:
    enum UpAxis { UpAxisY = 0, UpAxisZ = 1 };
    enum SampleType { SampleInterval = 0, SampleRate = 1 };
    enum ExternalViewer { WindowedViewer = 0, PlainViewer = 1 };

    // How animations are sampled when neither an animation nor its object says.
    struct AnimationSampling {
        int type = SampleInterval;
        // Seconds between samples; 0 means no interval.
        float interval = 0.25f;
    };

    // The one instance of the process, with the defaults below on first use.
    static QuorvelGlobalSettings& GetInstance();

    // Gives a newly created scene settings object, through its accessor, the up axis ("z" for Z,
    // else empty), the scene scale unit and divisor and the render system, in that order; nothing else.
    void InitializeSceneSettings(QuorvelSceneSettingsAccessor& accessor) const;
    // Makes the process-wide instance fill every scene settings object an accessor creates from now
    // on; the plug-in's library entry calls it once it is attached.
    static void InstallSceneSettingsInitializer();

    // The settings file's path, empty until the file is first read or written.
    wxString filePath;
    bool detailedLogging = false;
    int upAxis = UpAxisY;
    // Empty stands for the host's active unit.
    wxString sceneScaleUnit;
    float sceneScaleDivide = 1.0f;
    AnimationSampling skeletonAnimationSampling;
    AnimationSampling vertexAnimationSampling;
    AnimationSampling nodeAnimationSampling;
    wxString ogreVersion;
    int externalViewer = WindowedViewer;
    bool runAfterExport = false;
    // Empty stands for the first available render system.
    wxString renderSystem;
    int framesPerSecond = 20;
    int sceneViewWindowWidth = 500;
    int sceneViewWindowHeight = 400;
    float cameraMoveSpeed = 1.0f;
    float cameraNear = 1.0f;
    float cameraFar = 100000.0f;
    bool materialViewAutoShow = true;
};

}  // namespace Quorvel
