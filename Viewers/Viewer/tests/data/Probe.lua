-- Reports to the log what the viewer shows, so a test can follow it: the scene cameras, and the
-- viewer camera's clip distance (each scene camera has its own) and position whenever they change.
local function ViewerCameraText(scene)
    local position = scene:GetSceneNode("__viewerCamera").DerivedPosition
    return string.format("near %.0f at (%.1f %.1f %.1f)", scene.ViewerCamera.NearClipDistance,
                         position.X, position.Y, position.Z)
end

local shown = ""

function Activating(scene)
    print("probe activating: cameras " .. scene.CameraCount .. ", " .. ViewerCameraText(scene))
    if scene.CameraCount > 0 then
        -- Back from the first camera wraps around to the last one.
        scene:SetPreviousOrNextCamera(-1)
    end
end

function Update(scene, elapsed)
    local now = ViewerCameraText(scene)
    if now ~= shown then
        print("probe camera: " .. now)
        shown = now
    end
end

function Deactivating(scene)
    print("probe deactivating")
end
