-- A small level: every function once, some twice.
Wall(120, 480, 3, 1.25, 15, 1)
Wall(600, 500, "7", 0.8)
Flora(300, 520, 12, 1, -10, 0)
ColLin(0, 560, 1600, 560)
ColLin(400.7, 100, 400.7, 300)
Particles(250, 540, 2)
Murena(900, 300, 22)
Octopus(1200, 420, 26)
for i = 1, 5 do Zhem(200 + i * 90, 450, i % 3 + 1) end
Zhem(1500, 500, 10)
Flag(1550, 380)
Flag(1560, 390)
