-- Level 28: the statue of the Earth spirit. The puzzle takes the left of
-- the screen (its frame from x 0 to 512); the spirit's idol stands on a
-- mossy boulder on the right, among sponges and grass, and fades away once
-- the picture is whole. The world here is the screen itself. Wall and Flora
-- take x, y (centre), kind, scale, angle, flip.

-- The boulder under the idol.
Wall(668, 540, 13, 0.72, 0, 0)

-- The idol, placed as a plant so that it fades out after the solve, and
-- the plants round its boulder, all clear of the puzzle frame.
Flora(668, 362, 58, 0.55, 0, 0)
Flora(560, 516, 44, 0.45, 0, 0)
Flora(775, 500, 49, 0.5, 0, 1)
Flora(640, 580, 57, 0.4, 0, 0)
Flora(745, 585, 29, 0.45, 0, 0)

-- Bubbles rising past the idol, and a glint on the boulder.
Particles(760, 600, 1)
Particles(610, 480, 4)
