-- Every frame takes a second and a half, as a very large scene does on a slow machine. It waits
-- rather than computes, so a busy machine does not stretch it past the hooks' time limit.
local first = true

function Update(scene, elapsed)
    if first then
        print("probe slow frames")
        first = false
    end
    os.execute("sleep 1.5")
end
