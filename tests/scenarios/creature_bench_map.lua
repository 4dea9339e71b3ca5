-- Creatures for `playtest --level 1 --bench`, appended to world_bench_map.lua
-- as Maps/MAP1.lua: ten morays and ten octopuses along the world, while the
-- spawner fills the rest of the creature pool (100) with fishes, gold fishes,
-- sharks, jellyfishes and urchins. The section [Level1] for it:
--   NadoSobrat=200, MaxPosX=1600, MinScrX=-800, SpeedVozduh=0,
--   TimeTropicFish=0.05, TimeGoldFish=0.4, TimeAkula=0.4, TimeMeduza=0.4,
--   TimeEzh=0.3, TimeBonus=0.5
-- and MinusLive=0 in [Akula], [Meduza], [Murena], [Ezh] and [Octopus], so the
-- idle diver is never lost and the world runs every frame.
for i = 0, 9 do
  Murena(-300 + i * 180, 200 + (i % 3) * 120, 22 + i % 2)
  Octopus(-200 + i * 180, 260 + (i % 3) * 110, 26 + i % 2)
end
