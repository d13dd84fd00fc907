-- A script that does not compile: the viewer shows the compiler's message and shows the scene without it.
function Update(scene, elapsed)
    print("probe never runs"
end
