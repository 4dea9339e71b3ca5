-- Level 21: the second gold fish chase. The current carries the diver over a
-- rocky floor: rock gardens and kelp stream past from the right while the
-- diver swims up and down after the gold fishes. No rocks that stand still,
-- no lines, no shells and no flag: the level ends when the quota of gold
-- fishes is caught. The plants below are the first ones in view; the game
-- brings the rest.
-- Flora takes x, y (centre), kind, scale, angle, flip.

-- Plants with their feet on the floor, drifting left with the current.
Flora(-120, 440, 53, 1, 0, 0)
Flora(80, 496, 57, 1, 0, 0)
Flora(300, 472, 42, 1, 0, 1)
Flora(470, 460, 55, 1, 0, 0)
Flora(700, 450, 50, 1, 0, 1)
Flora(900, 500, 54, 1, 0, 0)
Flora(1100, 472, 44, 1, 0, 0)
Flora(1300, 485, 52, 1, 0, 1)

-- The curtain of bubbles streaming past.
Particles(0, 0, 2)
