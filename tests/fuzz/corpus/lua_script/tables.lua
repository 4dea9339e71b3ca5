local t = {}
for i = 1, 20 do t[#t + 1] = (i * 7919) % 101 end
table.sort(t)
table.sort(t, function(a, b) return a > b end)
table.insert(t, 1, -1)
table.insert(t, 5)
print(table.remove(t, 1), table.remove(t), table.concat(t, ","), table.maxn(t), #t, unpack(t, 1, 3))
local weak = setmetatable({}, {__mode = "k"})
weak[{}] = 1
local proxy = setmetatable({}, {__index = function(_, k) return k * 2 end, __call = function(_, a) return a end})
print(proxy[21], proxy(3), select("#", 1, nil, 3), math.max(1, 5, 3), math.floor(-2.5), ("%d"):format(3.0))
