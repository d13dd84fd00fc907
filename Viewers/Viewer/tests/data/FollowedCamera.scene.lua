-- Tells once where the viewer camera looks when the travelling camera has arrived at its end.
local told = false

function Update(scene, elapsed)
    local node = scene:GetSceneNode("__viewerCamera")
    local position = node.DerivedPosition
    if not told and position.X < -4.99 then
        local orientation = node.DerivedOrientation
        print(string.format("probe arrived at (%.1f %.1f %.1f) turned (%.2f %.2f %.2f %.2f)",
                            position.X, position.Y, position.Z, orientation.W, orientation.X, orientation.Y, orientation.Z))
        told = true
    end
end
