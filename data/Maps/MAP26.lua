-- Level 26: the sunken temple. Columns stand in a row on the sand, some
-- still carrying their lintels; a gate arch and a fallen roof lie between
-- them. Morays live in the columns' flanks, octopuses sleep on the lintels,
-- and the best pearls lie in the shade under the stones.
-- Wall and Flora take x, y (centre), kind, scale, angle, flip.

-- Rocks and wrecks.
Wall(-290, 561, 0, 0.8, 0, 0)
Wall(-50, 466, 15, 0.6, 0, 0)
Wall(-50, 292, 17, 0.65, 0, 0)  -- ...under its fallen lintel
Wall(330, 450, 21, 0.75, 0, 0)  -- the temple gate
Wall(700, 448, 10, 0.7, 0, 0)
Wall(1010, 432, 12, 0.65, 0, 0)
Wall(1380, 419, 12, 0.7, 0, 0)
Wall(1380, 204, 6, 0.55, 0, 0)  -- its roof slab
Wall(1790, 496, 9, 0.8, 0, 0)  -- the fallen roof
Wall(2130, 422, 18, 0.9, 0, 0)
Wall(2430, 454, 15, 0.65, 0, 0)
Wall(2430, 272, 17, 0.6, 0, 1)
Wall(2700, 501, 16, 0.55, 0, 1)

-- Collision lines along their outlines, each a run of points.
local outlines = {
  { 1576, 612, 1613, 525, 1705, 429, 1794, 402, 1911, 461, 1974, 534, 2004, 612 },
  { 2052, 612, 2071, 457, 2050, 425, 2084, 388, 2076, 268, 2112, 248, 2159, 253, 2174, 306,
    2210, 342, 2174, 378, 2172, 408, 2182, 466, 2210, 498, 2224, 612 },
  { 2368, 612, 2396, 560, 2412, 376, 2401, 323, 2338, 290, 2390, 242, 2452, 236, 2507, 253,
    2524, 300, 2460, 344, 2464, 504, 2492, 612 },
  { 2568, 612, 2594, 542, 2594, 466, 2630, 426, 2689, 406, 2725, 427, 2791, 429, 2816, 472,
    2806, 514, 2832, 612 },
  { -368, 612, -351, 545, -290, 530, -229, 557, -212, 612 },
  { -108, 612, -72, 520, -68, 380, -79, 351, -138, 338, -150, 318, -135, 273, -79, 253,
    -2, 262, 52, 312, -20, 364, -20, 508, 8, 612 },
  { 132, 612, 193, 421, 261, 345, 318, 334, 350, 306, 389, 331, 393, 371, 438, 394,
    528, 612 },
  { 624, 612, 660, 488, 670, 326, 706, 302, 739, 321, 752, 352, 744, 464, 776, 612 },
  { 916, 612, 944, 552, 970, 302, 1010, 270, 1036, 316, 1059, 525, 1104, 612 },
  { 1280, 612, 1308, 548, 1308, 432, 1342, 262, 1258, 238, 1250, 210, 1322, 162, 1380, 180,
    1420, 160, 1508, 208, 1502, 246, 1424, 248, 1401, 269, 1408, 364, 1434, 425, 1430, 506,
    1480, 612 },
}
for _, o in ipairs(outlines) do
  for i = 1, #o - 3, 2 do
    ColLin(o[i], o[i + 1], o[i + 2], o[i + 3])
  end
end

-- Plants, their feet on the sand or on the rocks.
Flora(-380, 576, 29, 0.6, 0, 0)
Flora(160, 576, 35, 0.6, 0, 0)
Flora(480, 576, 31, 0.6, 0, 0)
Flora(900, 531, 43, 0.5, 0, 0)
Flora(1330, 550, 57, 0.45, 0, 0)
Flora(1640, 576, 29, 0.6, 0, 0)
Flora(2030, 531, 42, 0.5, 0, 0)
Flora(2160, 576, 31, 0.6, 0, 0)
Flora(2580, 579, 35, 0.5, 0, 0)
Flora(370, 264, 40, 0.45, 0, 0)

-- Moray eels in their holes, octopuses on the rocks.
Murena(746, 390, 22)
Murena(944, 520, 23)
Murena(2072, 470, 23)
Octopus(1450, 164, 26)
Octopus(2660, 412, 26)

-- Shells and chests.
Zhem(-290, 511, 1)
Zhem(-150, 575, 1)  -- under the lintel, west
Zhem(50, 575, 1)  -- under the lintel, east
Zhem(-50, 239, 1)
Zhem(330, 289, 2)  -- on the gate
Zhem(560, 575, 1)
Zhem(700, 285, 1)
Zhem(855, 575, 2)  -- between the two morays
Zhem(1010, 253, 1)
Zhem(1130, 575, 1)
Zhem(1330, 146, 3)  -- on the roof slab, beside the octopus
Zhem(1245, 575, 10)  -- a chest under the roof slab, west
Zhem(1545, 575, 1)  -- under the roof slab, east
Zhem(1700, 403, 1)
Zhem(1880, 419, 1)
Zhem(1990, 495, 1)
Zhem(2130, 233, 1)
Zhem(2270, 575, 1)
Zhem(2350, 575, 2)  -- under the second lintel
Zhem(2760, 406, 2)  -- behind the octopus on the last rock

-- Bubbles and sparkles.
Particles(1245, 560, 4)
Particles(560, 590, 1)
Particles(1170, 590, 1)
Particles(1990, 580, 1)
Particles(2580, 511, 1)

Flag(2430, 190)
