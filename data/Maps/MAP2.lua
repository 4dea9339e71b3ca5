-- Level 2: the longboat. A sunken longboat lies across the open sand, a
-- boulder heap at the west end and the great reef heap near the east end;
-- shells on the deck, on the heaps and on the sand between them. Sharks
-- cross the open water: the deck and the heaps are the places to hide
-- behind.
-- Wall and Flora take x, y (centre), kind, scale, angle, flip.

-- Rocks and wrecks.
Wall(-190, 518, 1, 1, 0, 0)
Wall(620, 469, 24, 1, 0, 0)
Wall(1180, 522, 5, 1, 0, 0)
Wall(1530, 422, 16, 1, 0, 0)
Wall(1880, 554, 3, 1, 0, 1)

-- Collision lines along their outlines, each a run of points.
local outlines = {
  { 1788, 612, 1798, 578, 1818, 558, 1817, 529, 1864, 512, 1904, 512, 1955, 533, 1964, 548,
    1964, 592, 1972, 612 },
  { -336, 612, -314, 518, -291, 481, -244, 444, -184, 460, -140, 456, -85, 477, -54, 514,
    -52, 592, -44, 612 },
  { 216, 612, 242, 582, 298, 562, 278, 522, 256, 432, 270, 414, 287, 409, 338, 422,
    372, 392, 472, 388, 485, 395, 486, 422, 502, 434, 553, 414, 582, 434, 590, 418,
    578, 397, 601, 358, 622, 382, 612, 408, 622, 434, 646, 426, 665, 406, 722, 426,
    770, 422, 789, 386, 810, 406, 852, 416, 879, 410, 902, 418, 922, 406, 966, 406,
    984, 428, 982, 486, 967, 511, 924, 548, 922, 558, 930, 566, 998, 582, 1024, 612 },
  { 1100, 612, 1108, 592, 1113, 509, 1146, 474, 1214, 454, 1239, 469, 1246, 486, 1252, 592,
    1260, 612 },
  { 1304, 612, 1312, 592, 1312, 492, 1342, 450, 1320, 396, 1322, 358, 1329, 337, 1354, 322,
    1362, 282, 1374, 274, 1390, 286, 1415, 281, 1441, 295, 1465, 285, 1486, 290, 1545, 249,
    1598, 278, 1666, 290, 1714, 346, 1730, 414, 1742, 430, 1714, 506, 1726, 522, 1726, 538,
    1742, 554, 1752, 612 },
}
for _, o in ipairs(outlines) do
  for i = 1, #o - 3, 2 do
    ColLin(o[i], o[i + 1], o[i + 2], o[i + 3])
  end
end

-- Plants, their feet on the sand or on the rocks.
Flora(-320, 544, 33, 0.8, 0, 0)
Flora(60, 481, 40, 0.9, 0, 0)
Flora(330, 563, 29, 1, 0, 0)
Flora(930, 570, 31, 0.8, 0, 0)
Flora(1290, 492, 44, 0.8, 0, 0)
Flora(1760, 570, 35, 0.8, 0, 0)
Flora(1860, 506, 41, 0.7, 0, 0)
Flora(1530, 221, 36, 0.5, 0, 0)

-- Shells and chests.
Zhem(-190, 426, 1)
Zhem(-20, 575, 1)
Zhem(330, 395, 1)
Zhem(470, 371, 1)
Zhem(800, 368, 1)
Zhem(1040, 575, 1)
Zhem(1180, 448, 1)
Zhem(1440, 274, 1)
Zhem(1640, 269, 1)
Zhem(1800, 515, 1)

-- Bubbles and sparkles.
Particles(170, 590, 1)
Particles(1000, 584, 1)
Particles(1700, 329, 1)

Flag(1930, 464)
