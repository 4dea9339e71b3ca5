-- Level 8: the wreck field. A sailing ship, a captain's cabin, a hull
-- keeled over on its side and a second ship lie on the sand
-- with a few stones between them; shells on the decks and the roofs, a
-- three-pearl shell on the keeled-over hull and a chest on the second ship's stern.
-- Wall and Flora take x, y (centre), kind, scale, angle, flip.

-- Rocks and wrecks.
Wall(-290, 554, 3, 1, 0, 0)
Wall(20, 415, 22, 0.9, 0, 0)
Wall(330, 552, 0, 1, 0, 0)
Wall(620, 478, 26, 0.9, 0, 0)
Wall(1030, 426, 23, 0.9, 0, 1)
Wall(1330, 522, 5, 1, 0, 0)
Wall(1790, 425, 22, 0.85, 0, 1)
Wall(2250, 530, 2, 1, 0, 0)
Wall(2480, 528, 20, 1, 0, 0)

-- Collision lines along their outlines, each a run of points.
local outlines = {
  { 1248, 612, 1265, 505, 1306, 470, 1368, 456, 1397, 491, 1412, 612 },
  { 1612, 612, 1674, 546, 1652, 496, 1650, 426, 1682, 402, 1702, 306, 1774, 302, 1793, 282,
    1867, 321, 1886, 386, 1843, 418, 1806, 414, 1794, 434, 1810, 450, 1858, 446, 1893, 410,
    1927, 413, 1910, 538, 1968, 612 },
  { 2124, 612, 2153, 533, 2195, 515, 2250, 466, 2294, 494, 2321, 483, 2355, 521, 2376, 612 },
  { 2388, 612, 2406, 514, 2433, 477, 2465, 462, 2555, 517, 2572, 612 },
  { -384, 612, -367, 533, -312, 512, -225, 529, -226, 558, -192, 612 },
  { -168, 612, -106, 538, -127, 401, -90, 402, -54, 438, -2, 442, 14, 426, -2, 402,
    -38, 406, -82, 379, -63, 301, -10, 290, 13, 262, 44, 284, 114, 286, 134, 390,
    166, 418, 168, 480, 142, 542, 208, 612 },
  { 232, 612, 246, 538, 280, 516, 338, 514, 386, 530, 426, 574, 467, 559, 476, 496,
    460, 408, 481, 366, 498, 378, 763, 369, 780, 408, 766, 546, 836, 612 },
  { 856, 612, 870, 526, 894, 494, 858, 418, 897, 258, 945, 311, 995, 329, 1011, 381,
    1057, 407, 1083, 399, 1122, 346, 1121, 325, 1163, 305, 1116, 460, 1216, 612 },
  { 1068, 324, 1101, 326, 1068, 324 },
}
for _, o in ipairs(outlines) do
  for i = 1, #o - 3, 2 do
    ColLin(o[i], o[i + 1], o[i + 2], o[i + 3])
  end
end

-- Plants, their feet on the sand or on the rocks.
Flora(-150, 570, 29, 0.8, 0, 0)
Flora(320, 572, 31, 0.7, 0, 0)
Flora(450, 572, 35, 0.7, 0, 0)
Flora(850, 545, 57, 0.5, 0, 0)
Flora(1120, 556, 33, 0.6, 0, 0)
Flora(1530, 556, 34, 0.6, 0, 0)
Flora(2160, 572, 29, 0.7, 0, 0)
Flora(2340, 506, 41, 0.7, 0, 0)

-- Shells and chests.
Zhem(-290, 496, 1)
Zhem(-130, 380, 1)  -- on the ship's stern
Zhem(165, 379, 1)  -- on its bow
Zhem(200, 562, 1)
Zhem(330, 494, 1)
Zhem(540, 355, 1)  -- on the cabin roof
Zhem(700, 355, 1)
Zhem(850, 374, 1)
Zhem(960, 300, 3)  -- on the keeled-over hull
Zhem(1240, 575, 1)
Zhem(1330, 448, 1)
Zhem(1460, 575, 1)
Zhem(1650, 390, 1)
Zhem(2060, 575, 1)
Zhem(2250, 448, 1)
Zhem(2400, 485, 1)
Zhem(1935, 391, 10)  -- a chest on the second ship's stern

-- Bubbles and sparkles.
Particles(1935, 330, 4)
Particles(-200, 590, 1)
Particles(850, 590, 1)
Particles(1500, 590, 1)
Particles(2150, 533, 1)

Flag(2540, 330)
