-- Level 10: the long reef. The widest level of the chapter: low ridges,
-- a holed boulder, a pillar and a low arch stand far apart along the sand,
-- two morays keep watch, and the shells are spread from end to end. Flippers
-- rise from the floor here: with them the far shells are near.
-- Wall and Flora take x, y (centre), kind, scale, angle, flip.

-- Rocks and wrecks.
Wall(-170, 531, 6, 0.8, 0, 0)
Wall(250, 522, 5, 1, 0, 0)
Wall(620, 419, 8, 0.7, 0, 0)
Wall(980, 530, 2, 1, 0, 1)
Wall(1400, 522, 6, 0.9, 0, 1)
Wall(1760, 470, 11, 1, 0, 0)
Wall(2100, 502, 13, 1, 0, 0)
Wall(2520, 496, 9, 0.8, 0, 0)

-- Collision lines along their outlines, each a run of points.
local outlines = {
  { 856, 612, 868, 588, 873, 525, 914, 486, 942, 490, 981, 466, 1035, 517, 1079, 537,
    1104, 612 },
  { 1172, 612, 1195, 559, 1190, 530, 1197, 509, 1226, 494, 1258, 502, 1289, 457, 1318, 450,
    1346, 454, 1413, 487, 1449, 458, 1470, 466, 1494, 454, 1603, 517, 1616, 552, 1618, 612 },
  { 1688, 612, 1712, 564, 1750, 362, 1764, 352, 1782, 366, 1804, 488, 1804, 536, 1832, 612 },
  { 1952, 612, 1964, 588, 1964, 500, 1973, 477, 1991, 463, 2078, 450, 2126, 414, 2162, 446,
    2186, 446, 2210, 466, 2206, 522, 2226, 546, 2248, 612 },
  { 2304, 612, 2334, 538, 2389, 477, 2442, 430, 2506, 418, 2526, 402, 2550, 422, 2598, 434,
    2635, 457, 2702, 530, 2736, 612 },
  { -372, 612, -360, 588, -358, 538, -338, 514, -294, 498, -254, 470, -234, 478, -214, 474,
    -181, 499, -102, 466, -73, 473, -38, 514, -5, 510, 11, 521, 13, 563, 32, 612 },
  { 168, 612, 180, 588, 185, 505, 226, 470, 288, 456, 307, 469, 317, 491, 320, 588,
    332, 612 },
  { 452, 612, 464, 588, 460, 464, 468, 404, 490, 338, 537, 281, 566, 262, 602, 250,
    662, 246, 703, 257, 770, 321, 776, 404, 744, 504, 744, 588, 756, 612 },
}
for _, o in ipairs(outlines) do
  for i = 1, #o - 3, 2 do
    ColLin(o[i], o[i + 1], o[i + 2], o[i + 3])
  end
end

-- Plants, their feet on the sand or on the rocks.
Flora(-330, 572, 31, 0.7, 0, 0)
Flora(60, 518, 43, 0.6, 0, 0)
Flora(500, 572, 29, 0.7, 0, 0)
Flora(940, 576, 35, 0.6, 0, 0)
Flora(1150, 545, 57, 0.5, 0, 0)
Flora(1620, 545, 54, 0.5, 0, 0)
Flora(1900, 518, 45, 0.6, 0, 0)
Flora(2420, 572, 31, 0.7, 0, 0)
Flora(2520, 350, 37, 0.4, 0, 0)

-- Moray eels in their holes.
Murena(472, 430, 23)
Murena(1396, 470, 22)

-- Shells and chests.
Zhem(-320, 484, 1)
Zhem(-170, 478, 1)
Zhem(-20, 486, 1)
Zhem(120, 575, 1)
Zhem(250, 448, 1)
Zhem(372, 575, 1)  -- in the west moray's reach
Zhem(620, 232, 1)  -- on the holed boulder
Zhem(820, 575, 1)
Zhem(980, 448, 1)
Zhem(1200, 483, 1)
Zhem(1400, 465, 1)
Zhem(1496, 437, 1)  -- in the east moray's reach
Zhem(1760, 330, 2)  -- on the pillar
Zhem(1900, 575, 1)
Zhem(2100, 406, 1)
Zhem(2300, 575, 1)
Zhem(2450, 403, 1)
Zhem(2600, 416, 1)
Zhem(2740, 575, 1)

-- Bubbles and sparkles.
Particles(120, 590, 1)
Particles(820, 590, 1)
Particles(1620, 590, 1)
Particles(2300, 590, 1)

Flag(2760, 300)
