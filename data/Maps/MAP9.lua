-- Level 9: the moray rocks. Reef heaps, a great boulder with a cave and
-- a stepped heap stand on the sand; a moray eel lurks in the flank of each,
-- and a shell lies within its reach. Wait for the lunge, then dash in.
-- Wall and Flora take x, y (centre), kind, scale, angle, flip.

-- Rocks and wrecks.
Wall(-300, 552, 0, 1, 0, 0)
Wall(20, 439, 16, 0.9, 0, 0)
Wall(330, 554, 3, 1, 0, 0)
Wall(660, 413, 14, 0.85, 0, 0)
Wall(1020, 518, 1, 1, 0, 1)
Wall(1380, 404, 7, 0.85, 0, 1)
Wall(1750, 518, 17, 1, 0, 0)
Wall(2000, 528, 20, 1, 0, 0)

-- Collision lines along their outlines, each a run of points.
local outlines = {
  { 1584, 612, 1609, 497, 1646, 470, 1705, 457, 1756, 476, 1793, 462, 1818, 470, 1906, 526,
    1955, 475, 1985, 462, 2010, 470, 2035, 501, 2078, 522, 2080, 588, 2092, 612 },
  { -396, 612, -379, 533, -348, 516, -298, 514, -221, 549, -204, 612 },
  { -188, 612, -176, 588, -174, 494, -150, 462, -170, 382, -127, 305, -57, 323, -18, 318,
    33, 285, 86, 310, 142, 318, 186, 370, 210, 450, 190, 506, 219, 569, 241, 569,
    250, 538, 270, 522, 348, 512, 395, 529, 394, 558, 428, 612 },
  { 492, 612, 504, 588, 496, 388, 522, 298, 574, 234, 602, 246, 639, 238, 678, 266,
    709, 251, 733, 287, 775, 305, 826, 362, 818, 382, 824, 436, 796, 508, 796, 588,
    808, 612 },
  { 868, 612, 880, 588, 882, 514, 917, 477, 972, 456, 1012, 460, 1068, 444, 1122, 482,
    1172, 612 },
  { 1216, 612, 1233, 561, 1290, 522, 1285, 501, 1298, 474, 1285, 451, 1294, 426, 1288, 392,
    1302, 366, 1299, 335, 1330, 314, 1322, 278, 1354, 234, 1418, 222, 1442, 242, 1455, 285,
    1487, 289, 1510, 330, 1503, 359, 1458, 390, 1453, 423, 1466, 442, 1502, 438, 1526, 470,
    1510, 542, 1540, 612 },
}
for _, o in ipairs(outlines) do
  for i = 1, #o - 3, 2 do
    ColLin(o[i], o[i + 1], o[i + 2], o[i + 3])
  end
end

-- Plants, their feet on the sand or on the rocks.
Flora(-180, 572, 29, 0.7, 0, 0)
Flora(300, 576, 35, 0.6, 0, 0)
Flora(880, 576, 31, 0.6, 0, 0)
Flora(1220, 518, 43, 0.6, 0, 0)
Flora(1680, 545, 57, 0.5, 0, 0)
Flora(2080, 518, 41, 0.6, 0, 0)
Flora(700, 189, 38, 0.5, 0, 0)

-- Moray eels in their holes.
Murena(186, 500, 22)
Murena(498, 470, 23)
Murena(1447, 430, 22)
Murena(1602, 545, 23)

-- Shells and chests.
Zhem(-300, 494, 1)
Zhem(-120, 286, 1)
Zhem(20, 267, 1)
Zhem(286, 499, 1)  -- in the reach of the first moray
Zhem(660, 222, 1)  -- on the boulder
Zhem(398, 508, 1)  -- in the reach of the second
Zhem(880, 486, 1)
Zhem(1020, 426, 1)
Zhem(1160, 523, 1)
Zhem(1380, 216, 1)
Zhem(1557, 575, 1)  -- in the reach of the third
Zhem(1512, 305, 1)  -- in the reach of the fourth
Zhem(1750, 450, 1)
Zhem(1880, 484, 1)
Zhem(2000, 445, 1)

-- Bubbles and sparkles.
Particles(-200, 590, 1)
Particles(880, 513, 1)
Particles(1600, 512, 1)

Flag(2060, 320)
