-- Level 1: a quiet reef for the first dive. Four rocks on the sand, with
-- collision lines along their outlines; plants in front; shells on the sand
-- and on two rock tops; three bubble columns; the flag at the far right.
-- Wall and Flora take x, y (centre), kind, scale, angle, flip.

-- Rocks.
Wall(-250, 520, 0, 1, 0, 0)
Wall(250, 470, 13, 1, 0, 0)
Wall(760, 440, 4, 1, 0, 0)
Wall(1180, 515, 3, 1, 0, 1)

-- Their outlines, left to right over each top.
local outlines = {
  { -335, 560, -300, 490, -200, 482, -165, 560 },
  { 115, 565, 150, 420, 250, 378, 350, 420, 385, 565 },
  { 635, 570, 670, 360, 760, 310, 850, 360, 885, 570 },
  { 1096, 560, 1130, 478, 1230, 475, 1264, 560 },
}
for _, o in ipairs(outlines) do
  for i = 1, #o - 3, 2 do
    ColLin(o[i], o[i + 1], o[i + 2], o[i + 3])
  end
end

-- Plants, their feet on the sand.
Flora(-300, 568, 35, 1, 0, 0)
Flora(-60, 472, 27, 1, 0, 0)
Flora(480, 472, 30, 1, 0, 0)
Flora(1000, 568, 31, 1, 0, 0)
Flora(1335, 510, 37, 0.7, 0, 0)

-- Shells: seven pearls at first, and each emptied place fills again.
Zhem(-60, 545, 1)
Zhem(250, 355, 1)
Zhem(520, 545, 2)
Zhem(760, 288, 1)
Zhem(1000, 545, 1)
Zhem(1455, 545, 1)

-- Bubbles rising from the sand.
Particles(100, 590, 1)
Particles(900, 590, 1)
Particles(1350, 590, 1)

Flag(1545, 470)
