-- Level 23: the galleon graveyard. A storm sank a whole fleet here: a
-- tilted brig, the stern castle of a galleon, a long hull, a ship with
-- broken masts leaning over the sand and a cog with its sail still set.
-- Wall and Flora take x, y (centre), kind, scale, angle, flip.

-- Rocks and wrecks.
Wall(-250, 555, 3, 1, 0, 0)
Wall(200, 410, 23, 1, 0, 0)
Wall(700, 453, 26, 1.1, 0, 0)
Wall(1300, 503, 24, 0.75, 0, 1)
Wall(1950, 378, 25, 1, 0, 1)
Wall(2550, 438, 22, 0.8, 0, 1)

-- Collision outlines, along each rock's top and flanks.
local outlines = {
  { -328, 622, -330, 542, -270, 514, -180, 534, -166, 622 },
  { 8, 622, 20, 558, 60, 538, 60, 496, 122, 446, 122, 390, 44, 274, 66, 276, 146, 390, 196, 390, 346, 224, 358, 236, 330, 268, 330, 318, 366, 386, 380, 536, 334, 554, 334, 622 },
  { 452, 622, 452, 590, 524, 552, 506, 392, 524, 314, 880, 314, 896, 394, 878, 552, 928, 566, 950, 622 },
  { 1004, 622, 1004, 594, 1038, 582, 1030, 462, 1168, 474, 1180, 440, 1182, 472, 1206, 480, 1302, 480, 1310, 410, 1326, 480, 1402, 480, 1404, 442, 1494, 446, 1496, 470, 1574, 468, 1562, 576, 1798, 550, 1976, 562, 2072, 532, 1908, 482, 1904, 438, 1812, 424, 1812, 342, 1856, 292, 1856, 242, 1808, 230, 1792, 188, 1806, 168, 1852, 180, 1866, 220, 1916, 220, 1962, 162, 1972, 308, 2036, 320, 2112, 238, 2112, 426, 2152, 458, 2298, 472, 2330, 622 },
  { 2394, 622, 2394, 592, 2424, 566, 2422, 444, 2466, 444, 2466, 316, 2548, 320, 2564, 284, 2566, 328, 2630, 336, 2630, 420, 2686, 420, 2672, 558, 2706, 590, 2706, 622 },
}
for _, o in ipairs(outlines) do
  for i = 1, #o - 3, 2 do
    ColLin(o[i], o[i + 1], o[i + 2], o[i + 3])
  end
end

-- Grass and sponges in the sand between the wrecks.
Flora(-175, 540, 29, 0.7, 0, 0)
Flora(430, 480, 44, 0.7, 0, 1)
Flora(1540, 546, 35, 0.6, 0, 0)
Flora(2340, 548, 31, 0.5, 0, 1)
Flora(2700, 540, 29, 0.6, 0, 1)

-- Shells on the decks, on the castle's roof and in the sand; three pearls
-- and a chest under the leaning mast.
Zhem(-250, 504, 1)
Zhem(-60, 548, 1)
Zhem(40, 548, 2)
Zhem(250, 316, 1)
Zhem(300, 260, 2)
Zhem(500, 548, 1)
Zhem(600, 300, 1)
Zhem(800, 300, 2)
Zhem(985, 548, 1)
Zhem(1050, 449, 1)
Zhem(1300, 466, 2)
Zhem(1450, 430, 1)
Zhem(1620, 555, 2)
Zhem(1700, 546, 3)
Zhem(1800, 536, 1)
Zhem(1900, 510, 10)
Zhem(2200, 448, 1)
Zhem(2750, 560, 1)
Zhem(2460, 430, 1)
Zhem(2650, 406, 2)

-- An octopus on the castle's roof and one on the broken deck; a moray in
-- the long hull's bow.
Octopus(866, 288, 26)
Octopus(2250, 434, 26)
Murena(1005, 478, 23)

Particles(470, 590, 1)
Particles(1600, 590, 1)
Particles(2370, 590, 1)
Particles(1900, 510, 4)

Flag(2352, 520)
