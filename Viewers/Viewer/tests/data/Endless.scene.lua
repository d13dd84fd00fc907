-- An Update hook that never returns, even when its error is caught.
function Update(scene, elapsed)
    while true do
        pcall(function() while true do end end)
    end
end
