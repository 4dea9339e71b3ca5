-- Level 17: the wreck field. Four ships lie on the sand: a long hull, a
-- cog with its sail still up, a ship whose masts broke and fell across
-- the sand, and the stern castle of a galleon.
-- Wall and Flora take x, y (centre), kind, scale, angle, flip.

-- Rocks and wrecks, their sand heaped into the sea floor.
Wall(-300, 519, 0, 1, 0, 0)
Wall(300, 461, 24, 1, 0, 0)
Wall(1000, 388, 22, 1, 0, 0)
Wall(1650, 368, 25, 1, 0, 0)
Wall(2250, 457, 26, 1, 0, 1)

-- Collision outlines, along each rock's top and flanks.
local outlines = {
  { -400, 498, -348, 482, -250, 494, -214, 522, -218, 622 },
  { -96, 622, -96, 582, -40, 564, -64, 414, 22, 416, 36, 384, 170, 378, 170, 428, 266, 436, 276, 336, 290, 340, 292, 424, 428, 432, 434, 416, 458, 416, 462, 376, 476, 378, 476, 412, 660, 406, 666, 464, 638, 514, 638, 564, 696, 582, 696, 622 },
  { 806, 622, 808, 576, 850, 538, 832, 366, 848, 368, 850, 402, 906, 402, 900, 260, 982, 250, 986, 194, 998, 194, 1004, 240, 1106, 236, 1104, 388, 1158, 388, 1180, 366, 1154, 546, 1196, 580, 1196, 622 },
  { 1272, 622, 1304, 462, 1450, 448, 1490, 416, 1490, 228, 1566, 310, 1630, 298, 1628, 152, 1686, 210, 1736, 210, 1750, 170, 1810, 160, 1794, 220, 1746, 232, 1746, 282, 1790, 332, 1796, 394, 1774, 424, 1698, 428, 1694, 492, 1626, 476, 1616, 458, 1530, 456, 1530, 522, 1626, 552, 1804, 540, 2042, 566, 2090, 546, 2074, 404, 2088, 332, 2418, 332 },
}
for _, o in ipairs(outlines) do
  for i = 1, #o - 3, 2 do
    ColLin(o[i], o[i + 1], o[i + 2], o[i + 3])
  end
end

-- A few plants between the wrecks.
Flora(-120, 540, 29, 1, 0, 0)
Flora(1232, 472, 43, 0.6, 0, 0)
Flora(2040, 466, 42, 0.8, 0, 0)

-- Shells on the decks, between the wrecks and under the fallen mast; a
-- chest deep under the mast.
Zhem(-300, 473, 1)
Zhem(150, 364, 1)
Zhem(300, 410, 1)
Zhem(500, 397, 2)
Zhem(650, 548, 1)
Zhem(790, 548, 1)
Zhem(1232, 548, 2)
Zhem(1330, 445, 1)
Zhem(1420, 436, 1)
Zhem(1760, 489, 10)
Zhem(1850, 531, 3)
Zhem(1960, 543, 1)
Zhem(2150, 318, 1)
Zhem(2350, 318, 1)

-- A moray at the long hull's stern, an octopus on the broken ship's deck.
Murena(705, 520, 22)
Octopus(1480, 396, 26)

Particles(752, 590, 1)
Particles(1232, 590, 1)
Particles(1760, 489, 4)

Flag(2250, 270)
