-- Tells the log of every frame the viewer runs, so a test can wait for frames: the "Update" of frame n
-- reads the input that came before it, and comes after n - 1 frames were drawn.
local updates = 0

function Update(scene, elapsed)
    updates = updates + 1
    print("frame " .. updates)
end
