-- Level 24: the field of arches. Stone bridges span the sand one after
-- another, with a lone pillar in their midst; the best pearls lie on the
-- highest backs and in the narrow clefts between the arches' feet.
-- Wall and Flora take x, y (centre), kind, scale, angle, flip.

-- A heap at the left end, four arches and the pillar, a boulder leaning on
-- the third arch's foot, and a stone before the flag.
Wall(-250, 530, 13, 0.8, 0, 0)
Wall(250, 477, 9, 1, 0, 0)
Wall(800, 410, 21, 1, 0, 0)
Wall(1150, 430, 10, 0.8, 0, 0)
Wall(1236, 268, 17, 0.6, 0, 0)
Wall(1520, 440, 9, 1.3, 0, 1)
Wall(1880, 545, 5, 0.8, 0, 0)
Wall(2180, 448, 21, 0.8, 0, 1)
Wall(2470, 560, 20, 0.7, 0, 0)

-- Collision outlines along each arch's back and its outer flanks; the
-- spans are closed on every side, so nobody swims into them.
local outlines = {
  { 1086, 622, 1116, 288, 1146, 276, 1152, 250, 1176, 238, 1276, 242, 1326, 272, 1316, 304, 1208,
    316, 1206, 486, 1254, 472, 1302, 404, 1366, 348, 1494, 316, 1644, 328, 1778, 444, 1822, 516,
    1884, 498, 1928, 504, 1932, 622 },
  { 556, 622, 578, 488, 626, 368, 662, 356, 670, 300, 714, 308, 718, 278, 750, 278, 750, 262,
    786, 258, 866, 274, 888, 312, 942, 322, 956, 378, 1000, 434, 1044, 570, 1044, 622 },
  { 1986, 622, 1986, 572, 2016, 476, 2050, 430, 2066, 378, 2102, 374, 2128, 340, 2160, 338, 2164,
    326, 2244, 342, 2248, 366, 2280, 370, 2290, 404, 2318, 414, 2360, 520, 2372, 622 },
  { 2, 622, 2, 572, 52, 478, 144, 396, 210, 380, 268, 380, 376, 410, 476, 512, 496, 622 },
  { -302, 622, -302, 586, -352, 548, -354, 510, -340, 498, -274, 494, -248, 470, -216, 470, -166,
    500, -146, 622 },
  { 2424, 622, 2416, 552, 2452, 518, 2480, 520, 2518, 556, 2520, 622 },
}
for _, o in ipairs(outlines) do
  for i = 1, #o - 3, 2 do
    ColLin(o[i], o[i + 1], o[i + 2], o[i + 3])
  end
end

-- Weed and sponges on the sand and on the arches' backs.
Flora(-40, 560, 31, 0.7, 0, 0)
Flora(430, 548, 44, 0.6, 0, 0)
Flora(640, 555, 29, 0.6, 0, 1)
Flora(1240, 540, 35, 0.6, 0, 0)
Flora(1890, 560, 31, 0.5, 0, 1)
Flora(2330, 535, 45, 0.5, 0, 1)
Flora(2560, 548, 29, 0.5, 0, 0)

-- Shells on the heap, on every back and on the pillar, under the slab that
-- juts from the pillar, and in the narrow clefts between the feet, where
-- morays keep watch; a chest in the cleft beside the pillar and three
-- pearls on the highest back.
Zhem(-260, 462, 1)
Zhem(-75, 565, 1)
Zhem(95, 420, 1)
Zhem(240, 350, 1)
Zhem(526, 565, 2)
Zhem(790, 226, 3)
Zhem(915, 290, 1)
Zhem(1065, 568, 10)
Zhem(1165, 212, 2)
Zhem(1280, 390, 2)
Zhem(1560, 288, 2)
Zhem(1700, 345, 1)
Zhem(1880, 470, 1)
Zhem(1958, 565, 1)
Zhem(2200, 300, 2)
Zhem(2394, 568, 1)
Zhem(2470, 488, 1)

-- A moray in the second arch's outer foot and one by the boulder, each
-- watching a cleft; an octopus on the last arch's back.
Murena(1030, 505, 22)
Murena(1938, 540, 22)
Octopus(2262, 336, 26)

Particles(-200, 590, 1)
Particles(540, 590, 1)
Particles(1960, 590, 1)
Particles(1065, 568, 4)

Flag(2570, 520)
