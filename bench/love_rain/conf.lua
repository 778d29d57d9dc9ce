-- The rain scene's window: 320 x 480, no vsync (only the update is timed), no sound.
function love.conf(t)
    t.identity = "nz-rain-yardstick"
    t.window.title = "rain"
    t.window.width = 320
    t.window.height = 480
    t.window.vsync = 0
    t.modules.audio = false
    t.modules.sound = false
    t.modules.joystick = false
    t.modules.touch = false
    t.modules.video = false
end
