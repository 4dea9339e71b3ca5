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
  { 1796, 612, 1796, 576, 1820, 556, 1812, 532, 1856, 512, 1912, 512, 1956, 528, 1964, 536, 1960, 612 },
  { -328, 612, -316, 512, -252, 444, -204, 444, -192, 460, -132, 456, -88, 472, -52, 508, -76, 540, -68, 612 },
  { 212, 612, 224, 588, 300, 560, 276, 520, 252, 420, 284, 404, 336, 424, 356, 392, 492, 388, 484, 420, 512, 436, 588, 388, 592, 344, 608, 344, 612, 372, 636, 392, 724, 428, 752, 416, 776, 420, 780, 384, 844, 416, 884, 408, 904, 420, 916, 400, 944, 412, 964, 400, 984, 420, 984, 484, 920, 556, 932, 568, 1016, 588, 1028, 612 },
  { 1116, 612, 1112, 508, 1140, 476, 1216, 452, 1244, 472, 1252, 612 },
  { 1332, 612, 1332, 560, 1312, 524, 1312, 484, 1344, 452, 1320, 404, 1320, 356, 1324, 336, 1356, 320, 1352, 304, 1364, 292, 1356, 272, 1380, 272, 1392, 288, 1424, 280, 1436, 296, 1460, 284, 1488, 292, 1540, 248, 1600, 280, 1624, 272, 1632, 284, 1672, 292, 1712, 340, 1728, 376, 1728, 412, 1748, 440, 1732, 444, 1712, 504, 1732, 512, 1724, 536, 1744, 552, 1744, 612 },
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
