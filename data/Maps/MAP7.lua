-- Level 7: the gold fish chase. The current carries the diver along: the
-- sea floor, its plants and the bubbles stream past from the right while he
-- swims up and down after the gold fishes. No rocks, no lines, no shells and
-- no flag: the level ends when the quota of gold fishes is caught. The
-- plants below are the first ones in view; the game brings the rest.
-- Flora takes x, y (centre), kind, scale, angle, flip.

-- Plants on the sand, drifting left with the current.
Flora(-150, 474, 49, 1, 0, 0)
Flora(60, 569, 29, 1, 0, 0)
Flora(250, 474, 40, 1, 0, 0)
Flora(420, 487, 52, 1, 0, 0)
Flora(640, 474, 37, 1, 0, 0)
Flora(830, 473, 43, 1, 0, 0)
Flora(1000, 461, 55, 1, 0, 0)
Flora(1220, 569, 31, 1, 0, 0)

-- The curtain of bubbles streaming past.
Particles(0, 0, 2)
