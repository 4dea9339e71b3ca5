-- Level 17: the wreck field. Four ships lie on the sand: a long hull, a
-- cog with its sail still up, a ship whose masts broke and fell across
-- the sand, and the stern castle of a galleon.
-- Wall and Flora take x, y (centre), kind, scale, angle, flip.

-- Rocks and wrecks, their sand heaped into the sea floor.
Wall(-300, 531, 0, 1, 0, 0)
Wall(300, 473, 24, 1, 0, 0)
Wall(960, 400, 22, 1, 0, 0)
Wall(1690, 380, 25, 1, 0, 0)
Wall(2290, 469, 26, 1, 0, 1)

-- Collision outlines, along each rock's top and flanks.
local outlines = {
  { -400, 510, -348, 494, -250, 506, -214, 534, -218, 622 },
  { -96, 622, -96, 594, -40, 576, -64, 426, 22, 428, 36, 396, 170, 390, 170, 440, 266, 448, 276, 348, 290, 352, 292, 436, 428, 444, 434, 428, 458, 428, 462, 388, 476, 390, 476, 424, 660, 418, 666, 476, 638, 526, 638, 576, 696, 594, 696, 622 },
  { 766, 622, 768, 588, 810, 550, 792, 378, 808, 380, 810, 414, 866, 414, 860, 272, 942, 262, 946, 206, 958, 206, 964, 252, 1066, 248, 1064, 400, 1118, 400, 1140, 378, 1114, 558, 1156, 592, 1156, 622 },
  { 1312, 622, 1344, 474, 1490, 460, 1530, 428, 1530, 240, 1606, 322, 1670, 310, 1668, 164, 1726, 222, 1776, 222, 1790, 182, 1850, 172, 1834, 232, 1786, 244, 1786, 294, 1830, 344, 1836, 406, 1814, 436, 1738, 440, 1734, 504, 1666, 488, 1656, 470, 1570, 468, 1570, 534, 1666, 564, 1844, 552, 2082, 578, 2130, 558, 2114, 416, 2128, 344, 2418, 354 },
}
for _, o in ipairs(outlines) do
  for i = 1, #o - 3, 2 do
    ColLin(o[i], o[i + 1], o[i + 2], o[i + 3])
  end
end

-- A few plants between the wrecks.
Flora(-120, 540, 29, 1, 0, 0)
Flora(1232, 472, 43, 0.6, 0, 0)
Flora(2080, 466, 42, 0.8, 0, 0)

-- Shells on the decks, between the wrecks and under the fallen mast; a
-- chest deep under the mast.
Zhem(-300, 485, 1)
Zhem(150, 376, 1)
Zhem(300, 422, 1)
Zhem(500, 409, 2)
Zhem(580, 406, 1)
Zhem(730, 548, 1)
Zhem(1232, 548, 2)
Zhem(1370, 457, 1)
Zhem(1460, 448, 1)
Zhem(1800, 508, 10)
Zhem(1890, 541, 3)
Zhem(2000, 553, 1)
Zhem(2190, 330, 1)
Zhem(2390, 339, 1)

-- Octopuses on the long hull's stern and on the broken ship's deck.
Octopus(650, 390, 27)
Octopus(1520, 408, 26)

Particles(730, 590, 1)
Particles(1232, 590, 1)
Particles(1800, 508, 4)

Flag(2290, 293)
