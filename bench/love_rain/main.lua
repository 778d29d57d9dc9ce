-- The rain scene of bench/rain_scene.h written for LÖVE, as a yardstick for
-- our update: the turning 16-triangle target, 300 bullet balls spawned five a
-- frame and respawned below y 500, 1,000 particles a second living 2 s, a
-- full-screen background. Each repetition is a fresh scene of 900 frames at a
-- fixed 1/60 s; the update (particle update, respawn, physics step) is timed
-- by the thread's CPU clock and by love.timer.getTime, the draw is not.
-- Prints one line of figures and quits. Usage:
--   xvfb-run -a love bench/love_rain [repetitions=5] [frames=900] [draw=1]

local ffi = require("ffi")
ffi.cdef [[
typedef struct { long tv_sec; long tv_nsec; } nz_timespec;
int clock_gettime(int clock, nz_timespec *t);
]]
local CLOCK_THREAD_CPUTIME_ID = 3
local ts = ffi.new("nz_timespec")
local function cpuMs()
    ffi.C.clock_gettime(CLOCK_THREAD_CPUTIME_ID, ts)
    return tonumber(ts.tv_sec) * 1e3 + tonumber(ts.tv_nsec) / 1e6
end

-- The scene's numbers, as in rain_scene.h.
local kBalls, kSpawnPerFrame, kFrames = 300, 5, 900
local kRadius, kDensity, kBounce, kFriction = 7.5, 0.8, 0.5, 0.2
local kLinearDamping, kAngularDamping = 0.3, 0.8
local kTurnRadiansPerSecond, kTargetRadius, kTargetParts = 0.5, 60, 16
local kRespawnBelow = 500
local kPointsPerMetre, kStep = 60, 1 / 60

local function rimX(i) return kTargetRadius * math.cos(2 * math.pi * i / kTargetParts) end
local function rimY(i) return kTargetRadius * math.sin(2 * math.pi * i / kTargetParts) end
local function spawnX(n) return 10 + (n * 37 % 300) end
local function spawnY(n) return -10 - (n % 3) * 8 end

local function solidImage(w, h, r, g, b)
    local data = love.image.newImageData(w, h)
    data:mapPixel(function() return r, g, b, 1 end)
    return love.graphics.newImage(data)
end

local background, ballImage, targetImage, sparkImage

local function newScene()
    local s = { balls = {}, entries = 0 }
    -- Box2D's tolerances are in metres: the same scale as ours, or it is another game.
    love.physics.setMeter(kPointsPerMetre)
    s.world = love.physics.newWorld(0, 9.8 * kPointsPerMetre, true)
    s.target = love.physics.newBody(s.world, 160, 240, "kinematic")
    for i = 0, kTargetParts - 1 do
        local shape = love.physics.newPolygonShape(0, 0, rimX(i), rimY(i), rimX(i + 1), rimY(i + 1))
        local fixture = love.physics.newFixture(s.target, shape, 1)
        fixture:setFriction(kFriction)
        fixture:setRestitution(kBounce)
    end
    s.target:setAngularVelocity(kTurnRadiansPerSecond)
    s.ballShape = love.physics.newCircleShape(kRadius)

    s.particles = love.graphics.newParticleSystem(sparkImage, 4000)
    s.particles:setPosition(160, 240)
    s.particles:setEmissionRate(1000)
    s.particles:setParticleLifetime(2)
    s.particles:setSpeed(50, 150)
    s.particles:setSpread(2 * math.pi)
    s.particles:setEmitterLifetime(-1)
    s.particles:start()
    return s
end

local function respawn(s)
    local balls = s.balls
    for _ = 1, kSpawnPerFrame do
        if #balls >= kBalls then break end
        local body = love.physics.newBody(s.world, spawnX(s.entries), spawnY(s.entries), "dynamic")
        s.entries = s.entries + 1
        body:setBullet(true)
        body:setLinearDamping(kLinearDamping)
        body:setAngularDamping(kAngularDamping)
        local fixture = love.physics.newFixture(body, s.ballShape, kDensity)
        fixture:setFriction(kFriction)
        fixture:setRestitution(kBounce)
        balls[#balls + 1] = body
    end
    for i = 1, #balls do
        local body = balls[i]
        if body:getY() > kRespawnBelow then
            body:setPosition(spawnX(s.entries), spawnY(s.entries))
            s.entries = s.entries + 1
            body:setLinearVelocity(0, 0)
            body:setAngularVelocity(0)
        end
    end
end

-- The frame's update; `split` gets the CPU ms of the particles and the physics step.
local function update(s, split)
    local t0 = cpuMs()
    s.particles:update(kStep)
    local t1 = cpuMs()
    respawn(s)
    local t2 = cpuMs()
    s.world:update(kStep, 8, 3)
    split.particles = split.particles + (t1 - t0)
    split.physics = split.physics + (cpuMs() - t2)
end

local function draw(s)
    love.graphics.clear(0, 0, 0)
    love.graphics.draw(background, 0, 0)
    local angle = s.target:getAngle()
    love.graphics.draw(targetImage, 160, 240, angle, 1, 1, kTargetRadius, kTargetRadius)
    for i = 1, #s.balls do
        local b = s.balls[i]
        love.graphics.draw(ballImage, b:getX(), b:getY(), b:getAngle(), 1, 1, kRadius, kRadius)
    end
    love.graphics.draw(s.particles)
    love.graphics.present()
end

-- A fault prints and quits instead of waiting on LÖVE's error screen.
function love.errorhandler(message)
    print("love_rain: " .. tostring(message) .. "\n" .. debug.traceback())
    os.exit(1)
end

function love.run()
    -- Arguments key=value: repetitions (5), frames (900), draw (1; 0 leaves the
    -- frame to the update alone, for counting its instructions).
    local options = { repetitions = 5, frames = kFrames, draw = 1 }
    for _, a in ipairs(arg) do
        local key, value = a:match("^(%w+)=(%d+)$")
        if key and options[key] then options[key] = tonumber(value) end
    end
    local repetitions = options.repetitions
    background = solidImage(320, 480, 0.2, 0.3, 0.5)
    ballImage = solidImage(15, 15, 0.2, 0.4, 1)
    targetImage = solidImage(120, 120, 0.8, 0.2, 0.2)
    sparkImage = solidImage(18, 18, 1, 1, 1)
    return function()
        local cpu, wall, count, particles, balls = 0, 0, 0, 0, 0
        local split = { particles = 0, physics = 0 }
        for _ = 1, repetitions do
            local s = newScene()
            for _ = 1, options.frames do
                if options.draw ~= 0 then love.event.pump() end
                local c0, w0 = cpuMs(), love.timer.getTime()
                update(s, split)
                cpu = cpu + (cpuMs() - c0)
                wall = wall + (love.timer.getTime() - w0) * 1e3
                count = count + 1
                if options.draw ~= 0 then draw(s) end
            end
            particles = particles + s.particles:getCount()
            balls = balls + #s.balls
            s.world:destroy()
            s.particles:release()
        end
        local n = math.max(count, 1)
        print(string.format("love_rain update_ms %.4f wall_update_ms %.4f physics_ms %.4f particles_ms %.4f " ..
            "frames %d repetitions %d particles %d balls %d", cpu / n, wall / n, split.physics / n,
            split.particles / n, count, repetitions, math.floor(particles / repetitions),
            math.floor(balls / repetitions)))
        return 0
    end
end
