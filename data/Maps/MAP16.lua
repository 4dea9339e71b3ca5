-- Level 16: the anemone garden. Low rocks among anemones, fans and
-- corals, a tapered pillar and twin spires in the middle; octopuses doze
-- on the rock tops beside the shells.
-- Wall and Flora take x, y (centre), kind, scale, angle, flip.

-- Rocks.
Wall(-260, 503, 13, 1, 0, 0)
Wall(-40, 525, 5, 1, 0, 1)
Wall(200, 531, 2, 1, 0, 0)
Wall(430, 472, 11, 1, 0, 0)
Wall(760, 515, 6, 1, 0, 1)
Wall(1150, 439, 19, 0.9, 0, 0)
Wall(1480, 520, 1, 1, 0, 0)
Wall(1790, 555, 3, 1, 0, 0)
Wall(2060, 520, 17, 1, 0, 0)

-- Collision outlines, along each rock's top and flanks.
local outlines = {
  { -400, 470, -280, 456, -230, 424, -160, 458, -152, 488, -102, 488, -98, 472, -74, 466, 0, 482, 26, 512, 24, 622 },
  { 88, 622, 102, 538, 196, 484, 276, 486, 276, 504, 314, 536, 302, 622 },
  { 370, 622, 422, 356, 454, 362, 476, 548, 526, 548, 542, 490, 614, 488, 644, 436, 700, 438, 742, 470, 804, 468, 806, 436, 868, 438, 984, 504, 1000, 584, 1050, 584, 1084, 354, 1096, 306, 1114, 294, 1144, 300, 1166, 372, 1228, 376, 1264, 622 },
  { 1344, 622, 1342, 558, 1358, 516, 1372, 516, 1382, 478, 1426, 446, 1532, 458, 1594, 486, 1618, 512, 1604, 528, 1600, 622 },
  { 1712, 622, 1710, 542, 1742, 520, 1808, 514, 1850, 526, 1860, 548, 1910, 548, 1922, 492, 2024, 460, 2030, 472, 2128, 478, 2218, 512 },
}
for _, o in ipairs(outlines) do
  for i = 1, #o - 3, 2 do
    ColLin(o[i], o[i + 1], o[i + 2], o[i + 3])
  end
end

-- Plants: fans, anemones and corals, on the sand and on the rock tops.
Flora(-260, 370, 44, 0.6, 0, 0)
Flora(150, 504, 36, 1, 0, 0)
Flora(330, 440, 48, 1, 0, 1)
Flora(560, 538, 31, 1, 0, 0)
Flora(780, 354, 38, 0.7, 0, 0)
Flora(1020, 519, 33, 0.8, 0, 0)
Flora(1420, 538, 35, 1, 0, 0)
Flora(1560, 540, 29, 1, 0, 0)
Flora(1880, 478, 32, 0.6, 0, 0)

-- Shells on the rock tops and in the gaps; a chest on the second spire.
Zhem(-330, 447, 1)
Zhem(-200, 424, 1)
Zhem(250, 471, 1)
Zhem(430, 348, 2)
Zhem(700, 424, 1)
Zhem(860, 424, 1)
Zhem(1100, 288, 1)
Zhem(1200, 327, 10)
Zhem(1300, 548, 2)
Zhem(1480, 439, 3)
Zhem(1660, 548, 1)
Zhem(1790, 500, 1)
Zhem(1960, 466, 1)
Zhem(2160, 475, 1)

-- Octopuses: one on the left rocks, one at the end of the long reef
-- reaching back over its shells, one at the spires' foot.
Octopus(-260, 413, 27)
Octopus(960, 459, 26)
Octopus(1230, 537, 27)

Particles(60, 590, 1)
Particles(1010, 590, 1)
Particles(1660, 590, 1)
Particles(1200, 327, 4)

Flag(2100, 391)
