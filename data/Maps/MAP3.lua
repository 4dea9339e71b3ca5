-- Level 3: the stone garden. Three stone pillars stand close together
-- on the west side, a tall needle in the middle and a ledge tower at the east
-- end; a chest waits in the narrow gap between the first two pillars and
-- another on the top of the needle.
-- Wall and Flora take x, y (centre), kind, scale, angle, flip.

-- Rocks and wrecks.
Wall(-240, 530, 2, 1, 0, 0)
Wall(40, 470, 11, 1, 0, 0)
Wall(290, 400, 15, 0.9, 0, 0)
Wall(470, 458, 11, 1.1, 0, 1)
Wall(800, 502, 13, 1, 0, 0)
Wall(1100, 384, 10, 1, 0, 0)
Wall(1310, 528, 20, 1, 0, 0)
Wall(1600, 402, 18, 1, 0, 1)

-- Collision lines along their outlines, each a run of points.
local outlines = {
  { 1236, 612, 1232, 516, 1264, 472, 1292, 460, 1332, 476, 1344, 504, 1384, 516, 1384, 612 },
  { 1512, 612, 1540, 520, 1508, 488, 1544, 444, 1556, 364, 1548, 340, 1508, 324, 1508, 304, 1544, 288, 1564, 244, 1564, 212, 1604, 208, 1648, 212, 1660, 224, 1652, 376, 1692, 400, 1660, 432, 1668, 572, 1684, 612 },
  { -352, 612, -344, 532, -296, 520, -280, 492, -248, 480, -248, 464, -232, 464, -192, 500, -164, 480, -160, 508, -132, 516, -124, 544, -136, 612 },
  { -32, 612, -8, 572, 32, 352, 64, 360, 84, 544, 112, 612 },
  { 208, 612, 220, 576, 240, 560, 244, 508, 256, 492, 264, 212, 312, 212, 332, 232, 336, 472, 352, 572, 372, 612 },
  { 392, 612, 416, 572, 436, 376, 456, 328, 488, 332, 524, 572, 548, 612 },
  { 708, 612, 708, 556, 672, 524, 668, 476, 696, 460, 776, 452, 828, 408, 856, 444, 900, 448, 916, 464, 900, 520, 920, 532, 948, 612 },
  { 996, 612, 1024, 556, 1016, 480, 1040, 456, 1040, 392, 1052, 368, 1044, 264, 1056, 208, 1064, 188, 1088, 196, 1112, 172, 1124, 188, 1156, 196, 1172, 232, 1164, 428, 1172, 464, 1188, 468, 1176, 484, 1180, 548, 1204, 612 },
}
for _, o in ipairs(outlines) do
  for i = 1, #o - 3, 2 do
    ColLin(o[i], o[i + 1], o[i + 2], o[i + 3])
  end
end

-- Plants, their feet on the sand or on the rocks.
Flora(-330, 563, 29, 1, 0, 0)
Flora(-20, 531, 38, 0.5, 0, 0)
Flora(380, 531, 43, 0.5, 0, 0)
Flora(640, 518, 30, 0.6, 0, 0)
Flora(960, 572, 31, 0.7, 0, 0)
Flora(1250, 518, 45, 0.6, 0, 0)
Flora(1745, 579, 35, 0.5, 0, 0)

-- Shells and chests.
Zhem(-240, 448, 1)
Zhem(-130, 500, 1)
Zhem(165, 575, 10)  -- a chest in the gap between the first two pillars
Zhem(40, 330, 1)
Zhem(290, 189, 1)
Zhem(580, 575, 1)
Zhem(800, 406, 1)
Zhem(880, 428, 1)
Zhem(1100, 158, 10)  -- a chest on the top of the needle
Zhem(1190, 449, 1)
Zhem(1420, 575, 1)

-- Bubbles and sparkles.
Particles(165, 520, 4)
Particles(1100, 100, 4)
Particles(560, 590, 1)
Particles(1250, 495, 1)

Flag(1745, 520)
