-- Level 14: the statue of the Fire spirit. The puzzle takes the left of the
-- screen (its frame from x 0 to 512); the spirit's idol stands on a flat
-- stone on the right, where it fades away once the picture is whole.
-- The world here is the screen itself. Wall and Flora take x, y (centre),
-- kind, scale, angle, flip.

-- The stone under the idol.
Wall(665, 538, 17, 0.75, 0, 0)

-- The idol, placed as a plant so that it fades out after the solve,
-- and a few plants beside it, all clear of the puzzle frame.
Flora(665, 374, 47, 0.55, 0, 0)
Flora(560, 531, 40, 0.5, 0, 0)
Flora(770, 524, 43, 0.55, 0, 0)
Flora(700, 580, 31, 0.45, 0, 0)

-- Bubbles behind the idol.
Particles(700, 600, 1)
