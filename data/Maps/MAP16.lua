-- Level 16: the anemone garden. Low rocks among anemones, fans and
-- corals, a tapered pillar and twin spires in the middle; octopuses doze
-- on the rock tops beside the shells.
-- Wall and Flora take x, y (centre), kind, scale, angle, flip.

-- Rocks.
Wall(-260, 468, 13, 1, 0, 0)
Wall(-40, 490, 5, 1, 0, 1)
Wall(200, 496, 2, 1, 0, 0)
Wall(430, 437, 11, 1, 0, 0)
Wall(760, 480, 6, 1, 0, 1)
Wall(1150, 404, 19, 0.9, 0, 0)
Wall(1480, 485, 1, 1, 0, 0)
Wall(1790, 520, 3, 1, 0, 0)
Wall(2060, 485, 17, 1, 0, 0)

-- Collision outlines, along each rock's top and flanks.
local outlines = {
  { -400, 434, -286, 422, -230, 388, -160, 424, -152, 454, -102, 454, -94, 432, -2, 446, 26, 478, 24, 622 },
  { 88, 622, 88, 528, 102, 502, 148, 486, 160, 460, 208, 448, 276, 452, 282, 476, 308, 484, 302, 622 },
  { 370, 622, 370, 554, 432, 320, 454, 328, 476, 514, 526, 514, 540, 456, 614, 452, 642, 402, 704, 404, 742, 436, 804, 434, 804, 402, 868, 404, 990, 476, 990, 622 },
  { 1040, 622, 1040, 550, 1066, 502, 1086, 310, 1098, 268, 1114, 260, 1146, 266, 1166, 336, 1226, 340, 1264, 622 },
  { 1344, 622, 1342, 522, 1378, 448, 1422, 412, 1544, 426, 1618, 476, 1604, 492, 1600, 622 },
  { 1712, 622, 1710, 506, 1734, 488, 1802, 478, 1854, 494, 1860, 514, 1910, 514, 1920, 458, 2024, 426, 2030, 438, 2128, 442, 2218, 478 },
}
for _, o in ipairs(outlines) do
  for i = 1, #o - 3, 2 do
    ColLin(o[i], o[i + 1], o[i + 2], o[i + 3])
  end
end

-- Plants: fans, anemones and corals, on the sand and on the rock tops.
Flora(-260, 335, 44, 0.6, 0, 0)
Flora(150, 504, 36, 1, 0, 0)
Flora(330, 440, 48, 1, 0, 1)
Flora(560, 538, 31, 1, 0, 0)
Flora(780, 319, 38, 0.7, 0, 0)
Flora(1020, 519, 33, 0.8, 0, 0)
Flora(1420, 538, 35, 1, 0, 0)
Flora(1560, 540, 29, 1, 0, 0)
Flora(1880, 443, 32, 0.6, 0, 0)

-- Shells on the rock tops and in the gaps; a chest on the second spire.
Zhem(-330, 412, 1)
Zhem(-200, 389, 1)
Zhem(250, 436, 1)
Zhem(430, 313, 2)
Zhem(700, 389, 1)
Zhem(860, 389, 1)
Zhem(1100, 253, 1)
Zhem(1200, 292, 10)
Zhem(1300, 548, 2)
Zhem(1480, 404, 3)
Zhem(1660, 548, 1)
Zhem(1790, 465, 1)
Zhem(1960, 431, 1)
Zhem(2160, 440, 1)

-- Octopuses: one on the left rocks, one at the end of the long reef
-- reaching back over its shells, one at the spires' foot.
Octopus(-260, 378, 27)
Octopus(960, 424, 26)
Octopus(1230, 537, 27)

Particles(60, 590, 1)
Particles(1010, 590, 1)
Particles(1660, 590, 1)
Particles(1200, 292, 4)

Flag(2100, 356)
