-- Level 22: the stone tables. Flat slabs lie on pillars like the steps of
-- a stair that climbs from the left to a high table and falls again to a
-- heap before the flag; pearls lie on the tables and in their shade.
-- Wall and Flora take x, y (centre), kind, scale, angle, flip.

-- The tables, each a slab laid before its pillar so that it is drawn over
-- it, and the rocks at either end.
Wall(-260, 554, 0, 1, 0, 1)
Wall(120, 452, 17, 0.8, 0, 0)
Wall(120, 510, 11, 0.7, 0, 0)
Wall(520, 392, 17, 0.8, 0, 1)
Wall(520, 481, 15, 0.55, 0, 0)
Wall(920, 332, 17, 0.8, 0, 0)
Wall(920, 451, 15, 0.68, 0, 1)
Wall(1320, 272, 17, 0.8, 0, 1)
Wall(1320, 421, 15, 0.82, 0, 0)
Wall(1720, 212, 17, 0.8, 0, 0)
Wall(1720, 391, 15, 0.95, 0, 1)
Wall(2120, 470, 16, 0.75, 0, 0)
Wall(2460, 530, 20, 1, 0, 0)

-- Collision outlines, along each rock's top and flanks.
local outlines = {
  { -340, 622, -342, 554, -328, 540, -244, 516, -176, 536, -186, 622 },
  { 78, 622, 86, 516, 16, 514, -2, 500, 8, 430, 48, 410, 174, 418, 240, 458, 242, 494, 154, 514, 164, 622 },
  { 478, 622, 496, 548, 496, 454, 408, 438, 398, 406, 454, 362, 550, 344, 634, 370, 644, 416, 636, 450, 552, 456, 564, 622 },
  { 866, 622, 888, 396, 816, 394, 798, 380, 808, 310, 848, 290, 974, 298, 1042, 342, 1042, 374, 946, 394, 950, 528, 974, 622 },
  { 1256, 622, 1286, 514, 1290, 334, 1200, 314, 1198, 286, 1254, 242, 1350, 224, 1404, 234, 1442, 270, 1436, 330, 1362, 336, 1386, 622 },
  { 1644, 622, 1668, 478, 1672, 276, 1606, 270, 1598, 234, 1608, 190, 1648, 170, 1788, 182, 1844, 228, 1842, 254, 1752, 274, 1760, 496, 1796, 622 },
  { 1972, 622, 1958, 548, 1964, 432, 1996, 358, 2096, 368, 2140, 342, 2174, 368, 2222, 370, 2264, 420, 2268, 562, 2284, 570, 2284, 622 },
  { 2394, 622, 2384, 518, 2414, 478, 2452, 466, 2530, 524, 2532, 622 },
}
for _, o in ipairs(outlines) do
  for i = 1, #o - 3, 2 do
    ColLin(o[i], o[i + 1], o[i + 2], o[i + 3])
  end
end

-- Anemones and sponges in the tables' shade.
Flora(-110, 538, 31, 0.6, 0, 0)
Flora(640, 538, 35, 0.6, 0, 0)
Flora(1080, 505, 33, 0.5, 0, 0)
Flora(1880, 538, 31, 0.6, 0, 1)
Flora(2290, 492, 56, 0.6, 0, 0)

-- Shells on the tables and in their shade; a chest on the fourth table.
Zhem(-260, 506, 1)
Zhem(120, 400, 1)
Zhem(60, 548, 1)
Zhem(520, 335, 1)
Zhem(440, 548, 1)
Zhem(600, 548, 2)
Zhem(920, 280, 2)
Zhem(840, 548, 1)
Zhem(1010, 548, 1)
Zhem(1300, 215, 1)
Zhem(1400, 187, 10)
Zhem(1240, 548, 1)
Zhem(1380, 548, 3)
Zhem(1720, 162, 1)
Zhem(1640, 548, 1)
Zhem(1800, 548, 1)
Zhem(2060, 349, 1)
Zhem(2180, 339, 2)

-- An octopus in the shade of the fourth table, a moray in the third
-- table's pillar.
Octopus(1450, 525, 26)
Murena(962, 470, 22)

Particles(300, 590, 1)
Particles(1120, 590, 1)
Particles(1950, 590, 1)
Particles(1400, 187, 4)

Flag(2460, 415)
