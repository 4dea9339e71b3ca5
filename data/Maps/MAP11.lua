-- Level 11: the gate. The great arch stands at the west end with a chest on
-- its top, a cabin wreck and a heap of boulders in the middle, a low arch and
-- a pillar to the east; three morays watch the shells at their feet while
-- sharks and jellyfishes share the open water.
-- Wall and Flora take x, y (centre), kind, scale, angle, flip.

-- Rocks and wrecks.
Wall(-280, 528, 20, 1, 0, 0)
Wall(130, 431, 21, 0.85, 0, 0)
Wall(470, 522, 5, 1, 0, 0)
Wall(800, 484, 26, 0.85, 0, 0)
Wall(1150, 502, 13, 1, 0, 0)
Wall(1520, 484, 9, 0.9, 0, 1)
Wall(1860, 458, 11, 1.1, 0, 0)
Wall(2080, 552, 0, 1, 0, 0)

-- Collision lines along their outlines, each a run of points.
local outlines = {
  { 388, 612, 400, 588, 405, 505, 446, 470, 508, 456, 527, 469, 537, 491, 540, 588,
    552, 612 },
  { 596, 612, 621, 577, 662, 554, 664, 504, 648, 416, 665, 381, 700, 388, 804, 376,
    904, 388, 929, 374, 938, 382, 950, 418, 936, 500, 938, 550, 994, 590, 1009, 585,
    1016, 568, 1018, 486, 1042, 462, 1106, 458, 1186, 414, 1199, 437, 1218, 446, 1239, 446,
    1255, 461, 1254, 522, 1279, 553, 1294, 558, 1321, 513, 1389, 441, 1419, 419, 1486, 402,
    1515, 374, 1547, 397, 1586, 406, 1611, 405, 1629, 431, 1671, 465, 1723, 521, 1760, 612 },
  { 1780, 612, 1806, 574, 1832, 408, 1850, 338, 1864, 328, 1886, 342, 1908, 472, 1908, 528,
    1918, 574, 1940, 612 },
  { 1984, 612, 1996, 588, 2001, 533, 2032, 516, 2082, 514, 2126, 526, 2159, 549, 2166, 612 },
  { -372, 612, -360, 588, -354, 514, -327, 477, -295, 462, -261, 477, -238, 506, -205, 517,
    -200, 588, -188, 612 },
  { -82, 612, -58, 494, -34, 450, -26, 402, 6, 374, 13, 341, 38, 334, 61, 310,
    118, 298, 137, 273, 156, 268, 198, 298, 189, 323, 201, 343, 253, 363, 270, 414,
    302, 458, 342, 612 },
}
for _, o in ipairs(outlines) do
  for i = 1, #o - 3, 2 do
    ColLin(o[i], o[i + 1], o[i + 2], o[i + 3])
  end
end

-- Plants, their feet on the sand or on the rocks.
Flora(-230, 576, 35, 0.6, 0, 0)
Flora(250, 576, 31, 0.6, 0, 0)
Flora(620, 576, 29, 0.6, 0, 0)
Flora(1000, 518, 43, 0.6, 0, 0)
Flora(1380, 545, 57, 0.5, 0, 0)
Flora(1660, 518, 44, 0.6, 0, 0)
Flora(2150, 576, 31, 0.6, 0, 0)
Flora(170, 212, 48, 0.45, 0, 0)

-- Moray eels in their holes.
Murena(536, 520, 22)
Murena(1025, 520, 23)
Murena(1824, 470, 23)

-- Shells and chests.
Zhem(-280, 445, 1)
Zhem(-130, 575, 1)
Zhem(10, 319, 1)
Zhem(260, 340, 1)
Zhem(350, 553, 1)
Zhem(470, 448, 1)
Zhem(646, 369, 1)  -- in the first moray's reach
Zhem(700, 369, 1)  -- on the cabin
Zhem(930, 357, 1)  -- in the second moray's reach
Zhem(1150, 406, 1)
Zhem(1290, 536, 1)
Zhem(1520, 357, 3)  -- on the low arch
Zhem(1724, 491, 1)  -- in the third moray's reach
Zhem(1860, 306, 1)
Zhem(2080, 494, 1)
Zhem(2230, 575, 1)
Zhem(130, 251, 10)  -- a chest on the top of the gate

-- Bubbles and sparkles.
Particles(130, 200, 4)
Particles(-60, 503, 1)
Particles(1000, 590, 1)
Particles(1700, 495, 1)

Flag(2250, 350)
