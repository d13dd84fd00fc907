-- Reports to the log what the viewer shows, so a test can follow it: the scene cameras, and the
-- viewer camera's clip distance (each scene camera has its own), position and orientation whenever
-- they change; and each frame's number, so a test can wait for frames: the "Update" of frame n reads
-- the input that came before it.
local function ViewerCameraText(scene)
    local node = scene:GetSceneNode("__viewerCamera")
    local position = node.DerivedPosition
    local orientation = node.DerivedOrientation
    return string.format("near %.0f at (%.1f %.1f %.1f) turned (%.2f %.2f %.2f %.2f)",
                         scene.ViewerCamera.NearClipDistance, position.X, position.Y, position.Z,
                         orientation.W, orientation.X, orientation.Y, orientation.Z)
end

local shown = ""
local updates = 0

function Activating(scene)
    print("probe activating: cameras " .. scene.CameraCount .. ", " .. ViewerCameraText(scene))
    if scene.CameraCount > 0 then
        -- Back from the first camera wraps around to the last one.
        scene:SetPreviousOrNextCamera(-1)
    end
end

function Update(scene, elapsed)
    updates = updates + 1
    print("frame " .. updates)
    local now = ViewerCameraText(scene)
    if now ~= shown then
        print("probe camera: " .. now)
        shown = now
    end
end

function Deactivating(scene)
    print("probe deactivating: " .. ViewerCameraText(scene))
end
