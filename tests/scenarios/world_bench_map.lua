-- A crowded level for `playtest --level 1 --bench`: every fixed pool full
-- (100 walls, 100 plants, 100 emitters, 100 lines) and 99 shells, spread
-- over the whole world so that the view always holds a share of each.
-- Copy it to Maps/MAP1.lua of a game folder to run the benchmark.
local left, step = -360, 19.5

for i = 0, 99 do
  Wall(left + i * step, 300 + (i % 5) * 50, i % 22, 0.6, (i % 7) * 10, i % 2)
end
for i = 0, 99 do
  Flora(left + i * step, 470 + (i % 3) * 20, 27 + i % 20, 0.7, 0, 0)
end
for i = 0, 98 do
  Zhem(left + i * step, 540, 1 + i % 3)
end
for i = 0, 99 do
  Particles(left + i * step, 590, (i % 2 == 0) and 1 or 4)
end
for i = 0, 99 do
  local x = math.floor(left + i * step)
  ColLin(x, 580, x + 15, 590)
end
Flag(1500, 470)
