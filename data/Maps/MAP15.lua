-- Level 15: the Earth spirit's doorstep. A rockfall runs across the sand:
-- a high pile at the left end, a long reef, a pile with a slab hanging out
-- over the sand, a pillar with ledges and a boulder stack before the flag.
-- Wall and Flora take x, y (centre), kind, scale, angle, flip.

-- Rocks, their feet in the sand; the slab rests on the pile.
Wall(-200, 441, 16, 0.9, 0, 0)
Wall(290, 515, 6, 1, 0, 0)
Wall(640, 530, 20, 1, 0, 1)
Wall(900, 428, 7, 0.75, 0, 0)
Wall(1090, 325, 17, 0.7, 0, 0)
Wall(1400, 405, 18, 1, 0, 0)
Wall(1700, 479, 4, 0.9, 0, 0)
Wall(1950, 554, 0, 1, 0, 1)

-- Collision outlines, along each rock's top and flanks.
local outlines = {
  { -400, 360, -358, 358, -348, 306, -230, 318, -190, 286, -138, 318, -78, 320, -26, 384, -26, 550, -6, 558, -6, 622 },
  { 60, 622, 52, 538, 68, 504, 184, 438, 236, 436, 254, 470, 310, 470, 352, 438, 408, 436, 438, 488, 510, 490, 526, 526, 592, 520, 626, 474, 660, 466, 698, 486, 718, 520, 708, 622 },
  { 770, 622, 770, 488, 788, 460, 834, 460, 834, 410, 788, 386, 786, 360, 804, 332, 836, 332, 856, 274, 926, 280, 944, 306, 1002, 306, 1058, 284, 1142, 296, 1196, 332, 1200, 358, 1162, 374, 982, 380, 984, 542, 1032, 566, 1034, 622 },
  { 1328, 622, 1330, 426, 1310, 404, 1346, 392, 1338, 236, 1368, 214, 1434, 216, 1452, 304, 1490, 314, 1486, 334, 1448, 342, 1460, 472, 1490, 492, 1470, 514, 1476, 622 },
  { 1590, 622, 1602, 434, 1620, 414, 1648, 412, 1656, 364, 1688, 362, 1740, 376, 1782, 422, 1788, 516, 1808, 516, 1814, 534, 1810, 622 },
  { 1870, 622, 1868, 554, 1888, 536, 1942, 518, 2018, 518 },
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
Zhem(-200, 247, 10)
Zhem(24, 548, 2)
Zhem(150, 443, 1)
Zhem(400, 422, 1)
Zhem(640, 456, 1)
Zhem(900, 264, 1)
Zhem(1100, 279, 1)
Zhem(1150, 548, 3)
Zhem(1400, 200, 1)
Zhem(1330, 382, 1)
Zhem(280, 455, 1)
Zhem(1540, 548, 1)
Zhem(1700, 351, 2)

-- Morays: one guarding the way under the slab, one beside the stack.
Murena(1320, 472, 23)
Murena(1600, 472, 23)

Particles(450, 590, 1)
Particles(1250, 590, 1)
Particles(1850, 590, 1)

Flag(1960, 463)
