-- Reports what the viewer shows when the sample opens.
function Activating(scene)
    print("Sample activated: cameras " .. scene.CameraCount)
end
