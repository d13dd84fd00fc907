-- An Update hook that fails on every frame: the viewer reports it once and goes on without it.
function Update(scene, elapsed)
    error("probe failure")
end

function Deactivating(scene)
    print("probe deactivating")
end
