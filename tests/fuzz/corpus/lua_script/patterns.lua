local s = "Wall(1, 2, 3) Flora(4, 5, 6) -- [[note]] (a(b)c)"
for name, args in s:gmatch("(%a+)(%b())") do
  local x, y = args:match("^%((%-?%d+),%s*(%-?%d+)")
  Zhem(tonumber(x) or 0, tonumber(y) or 0, 1)
end
local t = s:gsub("%f[%w]%w+", {Wall = "W", Flora = false})
t = t:gsub("(%d)", "%1%1", 3):gsub("%s+$", "")
local a, b, c = s:find("%[%[(.-)%]%]")
local d = ("x"):rep(10, 2):upper():reverse():sub(2, -2):len()
print(string.format("%q %5.2f %d %s", t, d, #s, tostring(a)))
