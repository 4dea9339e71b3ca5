-- Level 27: the edge of the abyss. The reef rises in a wall of stacked
-- slabs, holed boulders and pillars before the deep where the Earth spirit's
-- statue lies; a brig that sank on the edge leans among them. Morays hide in
-- the flanks, octopuses sit on the brig and the heap, and every creature of
-- the chapter is in the water.
-- Wall and Flora take x, y (centre), kind, scale, angle, flip.

-- Rocks and wrecks.
Wall(-260, 520, 13, 0.8, 0, 0)
Wall(150, 438, 7, 0.7, 0, 0)  -- a stack of slabs
Wall(540, 444, 8, 0.6, 0, 0)  -- the holed boulder
Wall(900, 446, 23, 0.8, 0, 0)  -- a brig that sank on the edge
Wall(1290, 435, 14, 0.75, 0, 0)  -- the cave boulder
Wall(1640, 436, 19, 0.9, 0, 0)
Wall(1990, 457, 16, 0.8, 0, 0)
Wall(2340, 427, 7, 0.75, 0, 1)
Wall(2640, 504, 4, 0.7, 0, 1)

-- Collision lines along their outlines, each a run of points.
local outlines = {
  { 2540, 612, 2577, 509, 2578, 462, 2614, 422, 2656, 412, 2718, 470, 2740, 612 },
  { -380, 612, -359, 497, -278, 478, -235, 446, -174, 490, -174, 534, -140, 612 },
  { 16, 612, 38, 550, 30, 490, 90, 454, 42, 381, 114, 290, 170, 298, 190, 318,
    228, 436, 226, 534, 267, 561, 288, 612 },
  { 392, 612, 426, 378, 490, 310, 573, 297, 611, 305, 666, 362, 672, 436, 652, 500,
    664, 612 },
  { 736, 612, 824, 476, 781, 341, 823, 357, 849, 419, 878, 430, 917, 405, 929, 361,
    979, 343, 1013, 302, 1050, 430, 1022, 506, 1056, 612 },
  { 1136, 612, 1148, 588, 1140, 436, 1166, 338, 1214, 278, 1238, 290, 1274, 282, 1306, 306,
    1331, 294, 1437, 387, 1420, 500, 1432, 612 },
  { 1516, 612, 1554, 534, 1576, 340, 1606, 286, 1631, 301, 1661, 359, 1714, 378, 1764, 612 },
  { 1804, 612, 1818, 510, 1838, 478, 1822, 406, 1861, 341, 1954, 350, 2004, 320, 2098, 350,
    2142, 402, 2158, 465, 2142, 518, 2176, 612 },
  { 2196, 612, 2210, 566, 2253, 537, 2270, 494, 2258, 422, 2270, 370, 2294, 346, 2290, 314,
    2318, 278, 2373, 266, 2454, 362, 2406, 442, 2451, 461, 2470, 489, 2458, 546, 2484, 612 },
  { 836, 356, 865, 358, 836, 356 },
}
for _, o in ipairs(outlines) do
  for i = 1, #o - 3, 2 do
    ColLin(o[i], o[i + 1], o[i + 2], o[i + 3])
  end
end

-- Plants, their feet on the sand or on the rocks.
Flora(-370, 576, 29, 0.6, 0, 0)
Flora(-180, 578, 35, 0.55, 0, 0)
Flora(385, 531, 43, 0.5, 0, 0)
Flora(620, 578, 31, 0.55, 0, 0)
Flora(1010, 550, 57, 0.45, 0, 0)
Flora(1590, 576, 29, 0.6, 0, 0)
Flora(1840, 538, 42, 0.45, 0, 0)
Flora(2170, 578, 35, 0.55, 0, 0)
Flora(2420, 578, 31, 0.55, 0, 0)
Flora(1640, 248, 41, 0.4, 0, 0)

-- Moray eels in their holes, octopuses on the rocks.
Murena(409, 470, 23)
Murena(1427, 420, 22)
Murena(2269, 500, 23)
Octopus(960, 344, 27)
Octopus(2050, 338, 26)

-- Shells and chests.
Zhem(-260, 440, 1)
Zhem(-100, 575, 1)
Zhem(150, 281, 1)
Zhem(340, 575, 2)  -- between the stack and the holed boulder, under the moray
Zhem(540, 282, 1)
Zhem(700, 575, 1)
Zhem(820, 337, 1)
Zhem(1030, 281, 2)  -- on the brig's stern, behind the octopus
Zhem(1110, 575, 1)
Zhem(1290, 264, 1)
Zhem(1470, 575, 3)  -- in the second moray's reach
Zhem(1590, 272, 1)
Zhem(1690, 351, 1)
Zhem(1810, 575, 10)  -- a chest between the twin pillars and the heap
Zhem(1930, 331, 1)
Zhem(2340, 259, 1)
Zhem(2200, 544, 2)  -- in the third moray's reach
Zhem(2500, 575, 1)
Zhem(2570, 575, 1)

-- Bubbles and sparkles.
Particles(1810, 560, 4)
Particles(700, 590, 1)
Particles(1470, 590, 1)
Particles(2170, 590, 1)
Particles(-100, 590, 1)

Flag(2670, 359)
