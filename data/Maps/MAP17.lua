-- Level 17: the wreck field. Four ships lie on the sand: a long hull, a
-- cog with its sail still up, a ship whose masts broke and fell across
-- the sand, and the stern castle of a galleon.
-- Wall and Flora take x, y (centre), kind, scale, angle, flip.

-- Rocks and wrecks, their sand heaped into the sea floor.
Wall(-300, 531, 0, 1, 0, 0)
Wall(300, 473, 24, 1, 0, 0)
Wall(1000, 400, 22, 1, 0, 0)
Wall(1650, 380, 25, 1, 0, 0)
Wall(2250, 469, 26, 1, 0, 1)

-- Collision outlines, along each rock's top and flanks.
local outlines = {
  { -400, 510, -348, 494, -250, 506, -214, 534, -218, 622 },
  { -96, 622, -96, 594, -40, 576, -64, 426, 22, 428, 36, 396, 170, 390, 170, 440, 266, 448, 276, 348, 290, 352, 292, 436, 428, 444, 434, 428, 458, 428, 462, 388, 476, 390, 476, 424, 660, 418, 666, 476, 638, 526, 638, 576, 696, 594, 696, 622 },
  { 806, 622, 808, 588, 850, 550, 832, 378, 848, 380, 850, 414, 906, 414, 900, 272, 982, 262, 986, 206, 998, 206, 1004, 252, 1106, 248, 1104, 400, 1158, 400, 1180, 378, 1154, 558, 1196, 592, 1196, 622 },
  { 1272, 622, 1304, 474, 1450, 460, 1490, 428, 1490, 240, 1566, 322, 1630, 310, 1628, 164, 1686, 222, 1736, 222, 1750, 182, 1810, 172, 1794, 232, 1746, 244, 1746, 294, 1790, 344, 1796, 406, 1774, 436, 1698, 440, 1694, 504, 1626, 488, 1616, 470, 1530, 468, 1530, 534, 1626, 564, 1804, 552, 2042, 578, 2090, 558, 2074, 416, 2088, 344, 2418, 344 },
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
Zhem(-300, 485, 1)
Zhem(150, 376, 1)
Zhem(300, 422, 1)
Zhem(500, 409, 2)
Zhem(650, 548, 1)
Zhem(790, 548, 1)
Zhem(1232, 548, 2)
Zhem(1330, 457, 1)
Zhem(1420, 448, 1)
Zhem(1760, 501, 10)
Zhem(1850, 531, 3)
Zhem(1960, 543, 1)
Zhem(2150, 330, 1)
Zhem(2350, 330, 1)

-- A moray at the long hull's stern, an octopus on the broken ship's deck.
Murena(705, 520, 22)
Octopus(1480, 408, 26)

Particles(752, 590, 1)
Particles(1232, 590, 1)
Particles(1760, 501, 4)

Flag(2250, 282)
