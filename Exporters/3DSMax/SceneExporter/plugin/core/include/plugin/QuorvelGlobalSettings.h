#pragma once

#include <wx/string.h>

namespace Quorvel {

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

    // The one instance of the process, with the defaults below on first use and the settings file
    // read the first time the host names its program folder.
    static QuorvelGlobalSettings& GetInstance();
    // "QuorvelSceneExporterGlobalSettings.xml" in the host program folder (which the host moves to
    // the user's configuration folder when its own is not writable); empty while the host names none.
    static wxString GetFileName();

    // Reads the file once: nothing while the file path is set or no folder is known. A missing or
    // malformed file leaves every field as it was; unknown elements are skipped.
    void Load();
    // Writes every field to the file path (set from GetFileName when empty) through a temporary file
    // renamed over the old one; false, with the old file kept, when it could not be written.
    bool Save();
    // Reads and writes a file of the given name (the two above use the file path).
    bool LoadFile(const wxString& path);
    bool SaveFile(const wxString& path) const;

    // The render timer's rate: a rate of 0 or less read from a hand-edited file is kept as it was
    // read (and saved back so), and used as 1.
    int GetUsableFramesPerSecond() const { return framesPerSecond > 0 ? framesPerSecond : 1; }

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
