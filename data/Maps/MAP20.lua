-- Level 20: the cave mouths. Hooked rocks lean over pockets in the reef,
-- a slab hangs out over the sand, and two great boulders show the dark
-- mouths of caves. The best pearls lie in the shelters.
-- Wall and Flora take x, y (centre), kind, scale, angle, flip.

-- Boulders, hooks and the slab on its pile.
Wall(-250, 404, 14, 0.9, 0, 0)
Wall(150, 401, 21, 0.8, -90, 0)

Wall(700, 440, 7, 0.7, 0, 1)
Wall(900, 330, 17, 0.8, 0, 0)
Wall(1250, 401, 21, 0.8, 90, 0)
Wall(1660, 426, 14, 0.8, 0, 1)
Wall(1980, 530, 20, 1, 0, 1)
Wall(2270, 479, 4, 0.9, 0, 1)

-- Collision outlines, along each rock's top and flanks.
local outlines = {
  { -400, 254, -362, 250, -362, 224, -258, 244, -190, 230, -186, 272, -90, 326, -84, 462, -110, 510, -194, 572, -194, 622 },
  { 194, 622, 194, 570, 120, 542, 108, 512, 62, 510, 26, 398, 0, 398, -4, 372, 16, 346, 62, 346, 80, 286, 280, 206, 304, 214, 300, 310, 188, 336, 164, 358, 164, 416, 222, 464, 300, 470, 306, 622 },
  { 576, 622, 578, 570, 624, 546, 626, 426, 664, 314, 732, 296, 798, 308, 828, 288, 968, 300, 1020, 336, 1026, 366, 950, 392, 808, 394, 772, 420, 772, 470, 808, 470, 822, 496, 824, 622 },
  { 1096, 622, 1102, 494, 1172, 490, 1238, 446, 1222, 366, 1168, 336, 1100, 330, 1098, 216, 1120, 206, 1256, 246, 1294, 292, 1340, 294, 1376, 406, 1406, 420, 1386, 458, 1340, 458, 1322, 518, 1198, 570, 1198, 622 },
  { 1610, 622, 1610, 572, 1540, 524, 1510, 466, 1520, 358, 1602, 308, 1608, 270, 1668, 284, 1762, 266, 1810, 380, 1820, 468, 1806, 518, 1756, 572, 1756, 622 },
  { 1908, 622, 1912, 526, 1990, 466, 2028, 478, 2058, 520, 2048, 622 },
  { 2162, 622, 2158, 534, 2184, 516, 2190, 422, 2232, 376, 2300, 362, 2316, 364, 2324, 412, 2370, 434, 2382, 622 },
}
for _, o in ipairs(outlines) do
  for i = 1, #o - 3, 2 do
    ColLin(o[i], o[i + 1], o[i + 2], o[i + 3])
  end
end

-- Sponges and anemones round the cave mouths.
Flora(-120, 505, 34, 0.75, 0, 0)
Flora(630, 460, 42, 0.85, 0, 1)
Flora(1600, 536, 31, 0.8, 0, 0)
Flora(2370, 535, 56, 0.5, 0, 0)
Flora(2110, 538, 29, 0.6, 0, 0)

-- Shells on the tops, in the hooks' pockets and under the slab.
Zhem(-330, 216, 1)
Zhem(-250, 228, 1)
Zhem(230, 212, 1)
Zhem(265, 452, 3)
Zhem(500, 548, 1)
Zhem(400, 548, 1)
Zhem(700, 290, 1)
Zhem(880, 280, 1)
Zhem(900, 507, 10)
Zhem(970, 548, 2)
Zhem(1140, 478, 2)
Zhem(1180, 209, 1)
Zhem(1440, 548, 1)
Zhem(1660, 268, 1)
Zhem(1760, 252, 1)
Zhem(1850, 548, 1)
Zhem(1980, 459, 1)
Zhem(2105, 548, 1)
Zhem(2200, 397, 1)

-- A moray in the back of the second hook, an octopus on the slab.
Murena(1215, 365, 23)
Octopus(1000, 280, 26)

Particles(500, 590, 1)
Particles(1440, 590, 1)
Particles(2105, 590, 1)
Particles(900, 507, 4)

Flag(2270, 307)
