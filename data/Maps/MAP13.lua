-- Level 13: the deep before the statue. Everything the chapter has shown
-- comes together: a cave boulder, a slab on a pillar with shells beneath it,
-- a sailing ship, a tower, a holed boulder, an arch and a reef heap, four
-- morays in their flanks and every creature of the chapter in the water.
-- Wall and Flora take x, y (centre), kind, scale, angle, flip.

-- Rocks and wrecks.
Wall(-250, 530, 2, 1, 0, 0)
Wall(10, 424, 14, 0.8, 0, 0)
Wall(420, 470, 11, 1, 0, 0)
Wall(420, 274, 17, 1, 0, 0)  -- the slab resting on the pillar
Wall(820, 425, 22, 0.85, 0, 0)
Wall(1180, 419, 12, 0.7, 0, 0)
Wall(1560, 432, 8, 0.65, 0, 0)
Wall(2000, 450, 21, 0.75, 0, 0)
Wall(2450, 466, 16, 0.75, 0, 1)

-- Collision lines along their outlines, each a run of points.
local outlines = {
  { 644, 612, 698, 538, 681, 413, 715, 414, 750, 446, 790, 450, 814, 434, 798, 410,
    769, 418, 725, 387, 741, 321, 790, 306, 813, 282, 838, 302, 906, 306, 930, 410,
    958, 430, 960, 484, 938, 546, 996, 612 },
  { 1080, 612, 1108, 548, 1108, 432, 1134, 286, 1161, 249, 1181, 245, 1202, 261, 1208, 364,
    1234, 425, 1234, 526, 1280, 612 },
  { 1400, 612, 1438, 358, 1510, 286, 1597, 273, 1639, 285, 1702, 350, 1704, 424, 1676, 508,
    1688, 612 },
  { 1804, 612, 1865, 421, 1937, 345, 2021, 305, 2058, 334, 2061, 371, 2103, 389, 2150, 466,
    2196, 612 },
  { 2276, 612, 2307, 523, 2294, 478, 2306, 418, 2350, 366, 2394, 362, 2437, 337, 2482, 366,
    2571, 357, 2606, 418, 2593, 483, 2612, 516, 2624, 612 },
  { -376, 612, -347, 533, -305, 515, -250, 466, -206, 494, -155, 481, -118, 314, -81, 267,
    -23, 258, 26, 286, 57, 271, 69, 299, 119, 325, 166, 374, 164, 448, 144, 504,
    156, 612 },
  { 348, 612, 372, 564, 406, 366, 384, 352, 287, 349, 264, 312, 281, 249, 374, 214,
    428, 232, 490, 226, 570, 286, 571, 323, 458, 354, 445, 373, 464, 536, 492, 612 },
}
for _, o in ipairs(outlines) do
  for i = 1, #o - 3, 2 do
    ColLin(o[i], o[i + 1], o[i + 2], o[i + 3])
  end
end

-- Plants, their feet on the sand or on the rocks.
Flora(-340, 576, 35, 0.6, 0, 0)
Flora(750, 576, 29, 0.6, 0, 0)
Flora(1100, 576, 31, 0.6, 0, 0)
Flora(1480, 545, 57, 0.5, 0, 0)
Flora(1740, 518, 43, 0.6, 0, 0)
Flora(2310, 576, 35, 0.6, 0, 0)
Flora(2700, 518, 41, 0.6, 0, 0)
Flora(2040, 264, 28, 0.4, 0, 0)

-- Moray eels in their holes.
Murena(148, 480, 22)
Murena(1111, 470, 23)
Murena(1692, 450, 22)
Murena(2291, 480, 23)

-- Shells and chests.
Zhem(-250, 448, 1)
Zhem(10, 243, 1)  -- on the cave boulder
Zhem(248, 575, 1)  -- in the first moray's reach
Zhem(330, 575, 2)  -- under the slab, west of the pillar
Zhem(515, 575, 1)  -- under the slab, east of the pillar
Zhem(420, 206, 1)
Zhem(640, 573, 1)
Zhem(700, 391, 1)
Zhem(960, 390, 1)
Zhem(1011, 575, 1)  -- in the second moray's reach
Zhem(1180, 227, 1)  -- on the tower
Zhem(1802, 559, 1)  -- in the third moray's reach
Zhem(1560, 257, 1)
Zhem(2000, 289, 1)  -- on the arch
Zhem(2300, 391, 1)
Zhem(2196, 553, 1)  -- in the fourth moray's reach
Zhem(2450, 321, 1)
Zhem(2650, 575, 1)
Zhem(1910, 349, 1)
Zhem(1360, 575, 10)  -- a chest between the tower and the holed boulder

-- Bubbles and sparkles.
Particles(1360, 540, 4)
Particles(590, 590, 1)
Particles(1360, 590, 1)
Particles(2230, 590, 1)
Particles(2700, 590, 1)

Flag(2740, 330)
