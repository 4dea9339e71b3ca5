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
  { 1224, 612, 1232, 592, 1234, 514, 1261, 481, 1297, 462, 1327, 477, 1348, 504, 1386, 526,
    1388, 592, 1396, 612 },
  { 1504, 612, 1512, 592, 1510, 490, 1542, 446, 1556, 376, 1548, 344, 1510, 317, 1546, 282,
    1565, 221, 1612, 208, 1646, 214, 1658, 226, 1652, 368, 1660, 384, 1690, 405, 1662, 430,
    1668, 564, 1680, 612 },
  { -360, 612, -350, 558, -339, 541, -293, 515, -239, 466, -194, 498, -171, 491, -133, 525,
    -116, 612 },
  { -28, 612, -8, 564, 30, 362, 44, 352, 62, 366, 72, 404, 84, 536, 108, 612 },
  { 212, 612, 238, 562, 256, 484, 252, 420, 264, 312, 257, 245, 269, 217, 289, 214,
    315, 221, 332, 244, 336, 364, 329, 387, 340, 420, 336, 464, 368, 612 },
  { 396, 612, 414, 574, 424, 520, 424, 468, 444, 348, 464, 328, 482, 338, 524, 564,
    544, 612 },
  { 656, 612, 664, 592, 664, 500, 673, 477, 694, 462, 778, 450, 826, 414, 862, 446,
    886, 446, 910, 466, 902, 522, 926, 546, 944, 612 },
  { 1000, 612, 1024, 548, 1018, 485, 1040, 448, 1040, 400, 1052, 360, 1044, 272, 1058, 206,
    1071, 191, 1090, 194, 1113, 174, 1155, 201, 1172, 240, 1164, 420, 1170, 458, 1182, 473,
    1180, 540, 1200, 612 },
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
