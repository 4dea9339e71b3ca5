-- Level 19: the kelp forest. Tall kelp stands between low rocks and one
-- big rock heap; pearls lie on the rocks and on the sand between the
-- stalks, where a moray and two octopuses wait.
-- Wall and Flora take x, y (centre), kind, scale, angle, flip.

-- Low rocks and the heap in the middle.
Wall(-330, 520, 1, 1, 0, 1)
Wall(-50, 530, 20, 1, 0, 0)
Wall(300, 515, 6, 1, 0, 0)
Wall(720, 441, 16, 0.9, 0, 1)
Wall(1100, 555, 3, 1, 0, 0)
Wall(1440, 520, 17, 1, 0, 1)
Wall(1800, 503, 13, 1, 0, 0)
Wall(2150, 554, 0, 1, 0, 0)
Wall(2450, 531, 2, 1, 0, 1)

-- Collision outlines, along each rock's top and flanks.
local outlines = {
  { -400, 458, -262, 450, -226, 484, -220, 516, -206, 516, -190, 558, -192, 622 },
  { -116, 622, -128, 524, -96, 478, -68, 466, -32, 476, 12, 524, 66, 524, 86, 498, 194, 438, 256, 436, 258, 468, 320, 470, 362, 438, 418, 436, 448, 488, 538, 488, 542, 406, 572, 348, 600, 320, 660, 318, 700, 286, 752, 318, 870, 306, 880, 358, 904, 362, 904, 482, 918, 528, 890, 572, 890, 622 },
  { 1022, 622, 1020, 542, 1080, 514, 1170, 534, 1184, 622 },
  { 1294, 622, 1286, 546, 1310, 510, 1366, 480, 1456, 476, 1478, 460, 1582, 494, 1596, 622 },
  { 1734, 622, 1734, 570, 1674, 526, 1672, 478, 1688, 464, 1780, 456, 1806, 428, 1844, 424, 1908, 466, 1908, 532, 1936, 566, 1936, 622 },
  { 2078, 622, 2068, 536, 2124, 516, 2220, 540, 2234, 554, 2232, 622 },
  { 2350, 622, 2344, 520, 2376, 504, 2376, 486, 2456, 484, 2550, 538, 2564, 622 },
}
for _, o in ipairs(outlines) do
  for i = 1, #o - 3, 2 do
    ColLin(o[i], o[i + 1], o[i + 2], o[i + 3])
  end
end

-- The kelp: stalks of every height, their feet in the sand or on a rock.
local kelp = {
  { -180, 40, 1.1 }, { -120, 45, 0.9 }, { -290, 45, 0.7, 457 }, { 90, 50, 1 },
  { 160, 40, 1.2 }, { 310, 40, 0.8, 472 }, { 540, 27, 1 }, { 660, 45, 0.8, 318 },
  { 960, 40, 1.1 }, { 1020, 45, 1 }, { 1060, 50, 0.8 }, { 1430, 53, 0.7, 482 },
  { 1760, 50, 1.1 }, { 1700, 40, 0.9 }, { 1810, 45, 0.6, 438 }, { 1990, 27, 0.9 },
  { 2050, 45, 1.2 }, { 2210, 40, 0.9 }, { 2360, 53, 0.8 }, { 2580, 50, 0.9 },
}
local heights = { [27] = 256, [40] = 256, [45] = 256, [50] = 300, [53] = 320 }
for _, k in ipairs(kelp) do
  Flora(k[1], (k[4] or 570) - heights[k[2]] * k[3] / 2, k[2], k[3], 0, 0)
end

-- Shells on the rocks and on the sand between the stalks; a chest in the
-- narrow gap beyond the low slab.
Zhem(-330, 439, 1)
Zhem(-250, 447, 1)
Zhem(-50, 457, 1)
Zhem(200, 423, 1)
Zhem(420, 425, 2)
Zhem(600, 306, 1)
Zhem(720, 284, 3)
Zhem(930, 548, 1)
Zhem(1100, 504, 1)
Zhem(1230, 545, 10)
Zhem(1340, 479, 1)
Zhem(1540, 466, 2)
Zhem(1645, 548, 1)
Zhem(1740, 445, 1)
Zhem(1880, 433, 1)
Zhem(2150, 508, 1)
Zhem(2270, 548, 1)
Zhem(2540, 548, 1)

-- A moray in the heap's flank over the sand, octopuses on the heap and
-- on the long flat rock.
Murena(890, 420, 22)
Octopus(840, 283, 26)
Octopus(1560, 452, 27)

Particles(930, 590, 1)
Particles(1645, 590, 1)
Particles(2270, 590, 1)
Particles(1230, 545, 4)

Flag(2450, 428)
