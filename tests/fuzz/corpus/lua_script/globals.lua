-- Run twice in one state: the second run sees the first one's globals.
runs = (runs or 0) + 1
if runs == 1 then
  saved = {}
  function Place(x) saved[#saved + 1] = x Zhem(x, x, 2) end
  Place(10)
else
  Place(#saved * 100)
  for i, v in ipairs(saved) do ColLin(v, 0, v, 100) end
  error("second run ends here")
end
