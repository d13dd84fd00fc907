/*
 * Supplies a fixed test scene and opens files in the running viewer. Scenes, scripts and mesh
 * copies are written to the media folder first, then all go through the static Open, which needs a
 * viewer with a frame. The folder belongs to the ViewerScenes object, so that object should
 * outlive the use of its files.
 */
#include "ViewerScenes.h"

#include "WinViewer/QuorvelViewerApp.h"
#include "WinViewer/QuorvelViewerFrame.h"

namespace QuorvelTest {

// Tests depend on these numbers. "Blocker" at z = -2 has a far distance of 3, so its view ends at
// z = -5, before "Near" at z = -10. "Spin" goes from no rotation to a half turn about y in 4
// seconds, a quarter turn at 2.
const char* const LineOfCratesScene = R"(<scene formatVersion="1.0.0" upAxis="y">
    <nodes>
        <node name="FrontNode">
            <position x="0" y="0" z="5" />
            <camera name="Front" fov="0.8" projectionType="perspective"><clipping near="0.1" far="1000" /></camera>
        </node>
        <node name="InsideNode">
            <position x="0" y="0" z="-10" />
            <camera name="Inside" fov="0.8" projectionType="perspective"><clipping near="0.1" far="1000" /></camera>
        </node>
        <node name="BlockerNode">
            <position x="0" y="0" z="-2" />
            <camera name="Blocker" fov="0.8" projectionType="perspective"><clipping near="0.1" far="3" /></camera>
        </node>
        <node name="LampNode">
            <position x="0" y="0" z="0" />
            <light name="Lamp" type="point" />
        </node>
        <node name="NearNode">
            <position x="0" y="0" z="-10" />
            <entity name="Near" meshFile="Crate.mesh" />
        </node>
        <node name="FarNode">
            <position x="0" y="0" z="-30" />
            <entity name="Far" meshFile="Crate.mesh" />
        </node>
        <node name="PairNode">
            <position x="40" y="0" z="0" />
            <entity name="Side" meshFile="Crate.mesh" />
            <light name="SideLight" type="point" />
        </node>
        <node name="Spinner">
            <position x="0" y="20" z="0" />
            <animations>
                <animation name="Spin" enable="true" loop="true" length="4" interpolationMode="linear">
                    <keyframe time="0"><rotation qw="1" qx="0" qy="0" qz="0" /></keyframe>
                    <keyframe time="4"><rotation qw="0" qx="0" qy="1" qz="0" /></keyframe>
                </animation>
            </animations>
        </node>
    </nodes>
</scene>
)";

ViewerScenes::ViewerScenes()
{
    // The scene names "Crate.mesh" without a folder, so the mesh is placed beside the scene files.
    media.CopyIn(SampleFolder() + "Crate.mesh", "Crate.mesh");
}

std::string ViewerScenes::Open(const std::string& name, const std::string& sceneText, const std::string& script)
{
    media.Write(name, sceneText);
    // The script's name extends the full scene name: "A.scene" gets "A.scene.lua". It is written
    // before the scene opens.
    if (!script.empty())
        media.Write(name + ".lua", script);
    Open(media.File(name));
    return media.File(name);
}

std::string ViewerScenes::OpenCrateMesh(const std::string& name)
{
    media.CopyIn(media.File("Crate.mesh"), name);
    Open(media.File(name));
    return media.File(name);
}

void ViewerScenes::Open(const std::string& path)
{
    // OpenFile gets an empty string, so the path reaches it through the application's current
    // file, which must be set first.
    RunningViewer::App().SetCurrentFile(wxString::FromUTF8(path));
    RunningViewer::Frame().OpenFile(wxString(), false);
    RunningViewer::DispatchPending();
}

}  // namespace QuorvelTest
