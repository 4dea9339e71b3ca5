-- Level 18: the canyon. Pillars and spires stand close together; pearls
-- lie on their tops, on the ledges and deep down in the gaps between them.
-- Wall and Flora take x, y (centre), kind, scale, angle, flip.

-- Pillars and spires, their feet in the sand.
Wall(-250, 395, 8, 0.8, 0, 0)
Wall(10, 386, 10, 1, 0, 0)
Wall(260, 405, 18, 1, 0, 1)
Wall(640, 383, 12, 0.85, 0, 0)
Wall(900, 421, 19, 1, 0, 1)
Wall(1140, 379, 15, 1, 0, 0)
Wall(1480, 404, 14, 0.9, 0, 0)
Wall(1760, 472, 11, 1, 0, 0)
Wall(1960, 386, 10, 1, 0, 1)

-- Collision outlines, along each rock's top and flanks.
local outlines = {
  { -400, 270, -314, 240, -314, 216, -148, 206, -148, 232, -100, 260, -94, 286, -44, 286, -22, 198, 20, 194, 20, 176, 30, 194, 68, 198, 84, 238, 76, 422, 104, 622 },
  { 186, 622, 192, 514, 172, 492, 202, 472, 214, 342, 176, 334, 172, 314, 210, 304, 228, 216, 312, 218, 324, 236, 316, 392, 352, 404, 332, 426, 334, 622 },
  { 534, 622, 584, 226, 596, 198, 640, 170, 668, 186, 680, 354, 704, 390, 708, 516, 734, 576, 786, 576, 816, 352, 884, 346, 908, 266, 942, 260, 960, 270, 972, 312, 1012, 582, 1068, 584, 1086, 566, 1100, 486, 1104, 200, 1114, 172, 1180, 188, 1220, 622 },
  { 1378, 622, 1378, 572, 1318, 508, 1302, 452, 1314, 350, 1338, 278, 1368, 250, 1368, 224, 1458, 230, 1472, 244, 1528, 244, 1540, 230, 1544, 272, 1606, 292, 1610, 322, 1640, 326, 1656, 406, 1646, 462, 1620, 510, 1536, 572, 1536, 622 },
  { 1700, 622, 1752, 356, 1784, 362, 1812, 582, 1868, 586, 1896, 422, 1888, 238, 1904, 198, 1942, 194, 1952, 176, 1952, 194, 2004, 212, 2012, 380, 2022, 462, 2042, 480, 2038, 562, 2054, 622 },
}
for _, o in ipairs(outlines) do
  for i = 1, #o - 3, 2 do
    ColLin(o[i], o[i + 1], o[i + 2], o[i + 3])
  end
end

-- Kelp and grass down in the gaps, a little life on the tops.
Flora(125, 540, 29, 0.5, 0, 0)
Flora(470, 442, 40, 1, 0, 1)
Flora(1240, 442, 45, 1, 0, 0)
Flora(1700, 540, 35, 0.5, 0, 0)
Flora(2060, 540, 29, 0.6, 0, 0)
Flora(850, 316, 43, 0.3, 0, 0)

-- Shells on the tops and ledges and down in the gaps; the wide gap is
-- watched by two morays; a chest at the foot of the narrowest gap.
Zhem(-250, 198, 1)
Zhem(10, 180, 2)
Zhem(125, 548, 1)
Zhem(180, 297, 1)
Zhem(180, 472, 1)
Zhem(260, 202, 1)
Zhem(330, 382, 1)
Zhem(440, 548, 3)
Zhem(640, 156, 1)
Zhem(765, 562, 1)
Zhem(850, 335, 1)
Zhem(960, 256, 2)
Zhem(1040, 537, 10)
Zhem(1140, 164, 1)
Zhem(1240, 548, 1)
Zhem(1400, 212, 1)
Zhem(1560, 263, 1)
Zhem(1700, 548, 2)
Zhem(1760, 343, 1)
Zhem(1960, 182, 1)

Murena(345, 472, 22)
Murena(545, 472, 23)

Particles(125, 590, 1)
Particles(1240, 590, 1)
Particles(1700, 590, 1)
Particles(1040, 537, 4)

Flag(2130, 497)
