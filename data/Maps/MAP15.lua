-- Level 15: the Earth spirit's doorstep. A rockfall runs across the sand:
-- a high pile at the left end, a long reef, a pile with a slab hanging out
-- over the sand, a pillar with ledges and a boulder stack before the flag.
-- Wall and Flora take x, y (centre), kind, scale, angle, flip.

-- Rocks, their feet in the sand; the slab rests on the pile.
Wall(-200, 406, 16, 0.9, 0, 0)
Wall(290, 480, 6, 1, 0, 0)
Wall(640, 495, 20, 1, 0, 1)
Wall(900, 393, 7, 0.75, 0, 0)
Wall(1090, 290, 17, 0.7, 0, 0)
Wall(1400, 370, 18, 1, 0, 0)
Wall(1700, 444, 4, 0.9, 0, 0)
Wall(1950, 519, 0, 1, 0, 1)

-- Collision outlines, along each rock's top and flanks.
local outlines = {
  { -400, 324, -358, 322, -348, 270, -230, 284, -192, 252, -136, 282, -74, 288, -32, 338, -16, 420, -26, 514, -4, 526, -6, 622 },
  { 62, 622, 52, 502, 80, 460, 184, 404, 248, 402, 248, 434, 310, 436, 364, 400, 410, 402, 438, 452, 512, 456, 526, 490, 594, 484, 622, 442, 650, 430, 688, 442, 720, 496, 708, 622 },
  { 770, 622, 774, 452, 790, 424, 834, 424, 834, 374, 790, 354, 786, 324, 804, 298, 834, 298, 856, 240, 924, 244, 944, 272, 1002, 272, 1024, 254, 1138, 260, 1198, 300, 1196, 328, 1148, 342, 982, 346, 984, 506, 1034, 534, 1034, 622 },
  { 1328, 622, 1330, 390, 1310, 368, 1346, 356, 1338, 202, 1374, 178, 1436, 182, 1452, 270, 1490, 278, 1484, 300, 1448, 308, 1460, 438, 1490, 458, 1470, 478, 1476, 622 },
  { 1590, 622, 1602, 398, 1648, 376, 1656, 328, 1684, 326, 1742, 342, 1782, 388, 1788, 480, 1814, 498, 1810, 622 },
  { 1870, 622, 1866, 522, 1880, 506, 1938, 484, 2018, 482 },
}
for _, o in ipairs(outlines) do
  for i = 1, #o - 3, 2 do
    ColLin(o[i], o[i + 1], o[i + 2], o[i + 3])
  end
end

-- Plants in front.
Flora(190, 540, 29, 1, 0, 0)
Flora(520, 442, 40, 1, 0, 0)
Flora(1290, 540, 35, 1, 0, 0)
Flora(1790, 466, 37, 0.8, 0, 1)

-- Shells on the tops and ledges, one in the gap at the left, one under
-- the slab; a chest on top of the high pile.
Zhem(-200, 212, 10)
Zhem(24, 548, 2)
Zhem(150, 408, 1)
Zhem(400, 387, 1)
Zhem(640, 421, 1)
Zhem(900, 229, 1)
Zhem(1100, 244, 1)
Zhem(1150, 548, 3)
Zhem(1400, 165, 1)
Zhem(1330, 347, 1)
Zhem(280, 420, 1)
Zhem(1540, 548, 1)
Zhem(1700, 316, 2)

-- Morays: one guarding the way under the slab, one beside the stack.
Murena(1310, 520, 23)
Murena(1590, 520, 23)

Particles(450, 590, 1)
Particles(1250, 590, 1)
Particles(1850, 590, 1)

Flag(1960, 428)
