-- Level 4: the arches. A low arch on the west side, a slab resting on a
-- stone pillar with shells beneath it on both sides, the great arch in the
-- middle and a long ridge at the east end, the flag above it. The two-pearl
-- shell lies under the slab.
-- Wall and Flora take x, y (centre), kind, scale, angle, flip.

-- Rocks and wrecks.
Wall(-280, 552, 0, 1, 0, 1)
Wall(40, 415, 9, 1, 0, 0)
Wall(420, 470, 11, 1, 0, 0)
Wall(420, 274, 17, 1, 0, 0)  -- the slab resting on the pillar
Wall(760, 530, 2, 1, 0, 0)
Wall(1150, 402, 21, 1, 0, 0)
Wall(1480, 554, 3, 1, 0, 0)
Wall(1680, 422, 15, 0.8, 0, 0)
Wall(2000, 531, 6, 0.8, 0, 1)

-- Collision lines along their outlines, each a run of points.
local outlines = {
  { 1608, 612, 1634, 562, 1651, 487, 1644, 448, 1656, 352, 1652, 280, 1661, 261, 1688, 256,
    1718, 282, 1720, 480, 1732, 564, 1752, 612 },
  { 1800, 612, 1818, 566, 1812, 536, 1821, 517, 1844, 508, 1874, 514, 1889, 485, 1926, 466,
    2012, 500, 2045, 474, 2082, 470, 2183, 529, 2200, 612 },
  { -372, 612, -362, 554, -347, 537, -286, 514, -214, 518, -183, 453, -81, 359, -67, 333,
    30, 318, 49, 294, 66, 322, 163, 349, 241, 435, 263, 445, 292, 528, 300, 612 },
  { 352, 612, 372, 564, 406, 362, 388, 352, 287, 349, 266, 330, 264, 312, 281, 249,
    318, 226, 374, 214, 428, 232, 486, 226, 570, 286, 576, 312, 562, 330, 446, 362,
    464, 536, 488, 612 },
  { 640, 612, 661, 541, 707, 515, 761, 466, 806, 498, 829, 491, 867, 525, 884, 612 },
  { 896, 612, 966, 374, 1010, 346, 1013, 301, 1029, 289, 1056, 292, 1070, 262, 1146, 246,
    1157, 213, 1177, 209, 1190, 218, 1174, 238, 1180, 256, 1196, 252, 1206, 230, 1222, 234,
    1234, 245, 1218, 270, 1224, 292, 1294, 322, 1310, 374, 1350, 426, 1384, 532, 1398, 538,
    1460, 512, 1534, 522, 1546, 534, 1542, 558, 1562, 578, 1572, 612 },
}
for _, o in ipairs(outlines) do
  for i = 1, #o - 3, 2 do
    ColLin(o[i], o[i + 1], o[i + 2], o[i + 3])
  end
end

-- Plants, their feet on the sand or on the rocks.
Flora(-140, 570, 31, 0.8, 0, 0)
Flora(210, 570, 29, 0.8, 0, 0)
Flora(600, 518, 39, 0.6, 0, 0)
Flora(920, 572, 35, 0.7, 0, 0)
Flora(1150, 158, 28, 0.45, 0, 0)
Flora(1330, 556, 34, 0.6, 0, 0)
Flora(1580, 518, 45, 0.6, 0, 0)
Flora(1830, 535, 57, 0.6, 0, 0)

-- Shells and chests.
Zhem(-280, 494, 1)
Zhem(-130, 370, 1)
Zhem(40, 275, 1)
Zhem(250, 296, 1)
Zhem(330, 575, 1)  -- under the slab, west of the pillar
Zhem(515, 575, 2)  -- under the slab, east of the pillar
Zhem(420, 206, 1)
Zhem(760, 448, 1)
Zhem(900, 533, 1)
Zhem(1020, 273, 1)
Zhem(1300, 297, 1)
Zhem(1480, 496, 1)
Zhem(1680, 233, 1)
Zhem(1930, 450, 1)
Zhem(2100, 456, 1)

-- Bubbles and sparkles.
Particles(600, 590, 1)
Particles(1400, 538, 1)
Particles(1800, 590, 1)

Flag(2140, 330)
