-- Every frame takes a second and a half, as a very large scene does on a slow machine.
local first = true

function Update(scene, elapsed)
    if first then
        print("probe slow frames")
        first = false
    end
    local start = os.clock()
    while os.clock() - start < 1.5 do end
end
