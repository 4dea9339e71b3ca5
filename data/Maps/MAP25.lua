-- Level 25: the reef wall. A wall of towers runs the whole length of the
-- reef, cut by deep narrow trenches down to the sand; a hull lies wedged in
-- the widest of them. Pearls lie on the tops and ledges and at the bottoms
-- of the trenches, where morays keep watch.
-- Wall and Flora take x, y (centre), kind, scale, angle, flip.

-- A low reef at the left end, a heap, the spire, a stack with an overhang,
-- the hull, a pillar with ledges, a boulder, twin spires and a stone by the
-- flag.
Wall(-200, 536, 6, 0.8, 0, 0)
Wall(180, 446, 16, 0.9, 0, 0)
Wall(565, 413, 12, 0.75, 0, 0)
Wall(885, 422, 7, 0.8, 0, 1)
Wall(1350, 520, 24, 0.7, 0, 0)
Wall(1780, 410, 18, 1, 0, 0)
Wall(2107, 431, 14, 0.8, 0, 1)
Wall(2463, 444, 19, 0.9, 0, 0)
Wall(2770, 560, 0, 0.8, 0, 0)

-- Collision outlines, along each tower's top and flanks and into the pocket
-- under the stack's overhang.
local outlines = {
  { 1710, 622, 1702, 402, 1728, 392, 1718, 236, 1748, 218, 1814, 222, 1830, 312, 1860, 312, 1860,
    340, 1826, 346, 1836, 472, 1860, 482, 1860, 514, 1842, 520, 1850, 622 },
  { 482, 622, 514, 278, 526, 248, 556, 242, 584, 242, 594, 268, 642, 622 },
  { 748, 622, 748, 566, 802, 540, 800, 404, 812, 352, 836, 344, 840, 284, 866, 260, 934, 264,
    952, 328, 1006, 348, 1006, 376, 956, 402, 956, 456, 1006, 456, 1022, 484, 1008, 622 },
  { 2072, 622, 2072, 590, 1974, 510, 1954, 420, 1966, 364, 1998, 352, 1998, 330, 2124, 280, 2206,
    280, 2238, 324, 2266, 424, 2254, 518, 2186, 590, 2186, 622 },
  { -340, 622, -340, 590, -400, 576, -400, 542, -370, 520, -296, 482, -178, 502, -152, 474, -102,
    476, -80, 518, -16, 518, 6, 480, 0, 364, 58, 324, 138, 346, 182, 298, 232, 306, 242, 324,
    300, 324, 346, 376, 346, 552, 364, 556, 352, 622 },
  { 2366, 622, 2416, 302, 2456, 304, 2476, 378, 2538, 378, 2566, 622 },
  { 1142, 622, 1100, 490, 1168, 492, 1170, 466, 1194, 464, 1254, 464, 1256, 502, 1602, 484, 1602,
    536, 1536, 584, 1536, 622 },
  { 2726, 622, 2710, 542, 2728, 530, 2802, 534, 2802, 622 },
}
for _, o in ipairs(outlines) do
  for i = 1, #o - 3, 2 do
    ColLin(o[i], o[i + 1], o[i + 2], o[i + 3])
  end
end

-- Kelp at both ends, weed and sponges on the sand at the towers' feet.
Flora(-330, 480, 43, 0.8, 0, 0)
Flora(-120, 520, 29, 0.5, 0, 1)
Flora(450, 568, 31, 0.4, 0, 0)
Flora(1075, 572, 35, 0.4, 0, 1)
Flora(1380, 455, 33, 0.5, 0, 0)
Flora(1690, 572, 31, 0.4, 0, 1)
Flora(2330, 570, 35, 0.4, 0, 0)
Flora(2620, 480, 44, 0.7, 0, 1)

-- Shells on the reef and on every top and ledge, on the hull's deck and at
-- the bottom of every trench; three pearls at the bottom of the trench
-- behind the pillar, a chest in the pocket under the stack's overhang.
Zhem(-250, 470, 1)
Zhem(-100, 448, 1)
Zhem(-40, 488, 1)
Zhem(60, 296, 1)
Zhem(200, 270, 2)
Zhem(300, 296, 1)
Zhem(414, 565, 2)
Zhem(560, 214, 1)
Zhem(695, 565, 1)
Zhem(900, 232, 2)
Zhem(988, 430, 10)
Zhem(1060, 565, 1)
Zhem(1300, 470, 1)
Zhem(1450, 462, 2)
Zhem(1655, 565, 1)
Zhem(1780, 190, 2)
Zhem(1850, 285, 1)
Zhem(1880, 452, 1)
Zhem(1910, 565, 3)
Zhem(2160, 250, 1)
Zhem(2300, 565, 1)
Zhem(2436, 272, 2)
Zhem(2510, 350, 1)

-- Morays in the heap's flank and the pillar's foot, each reaching over a
-- trench; octopuses on the hull's stern and on the boulder.
Murena(356, 500, 22)
Murena(1858, 540, 22)
Octopus(1520, 470, 26)
Octopus(2206, 262, 27)

Particles(414, 590, 1)
Particles(1655, 590, 1)
Particles(2300, 590, 1)
Particles(988, 430, 4)

Flag(2740, 470)
