local s = "Corvane benchmark"
local i = 0
local n, t, u
while i < @N@ do
  n = #s
  t = string.sub(s, 2, 4)
  u = string.upper(t)
  i = i + 1
end
