local i = 0
local n = 0
local a, b
while i < @N@ do
  i = i + 1
  a = i * 3
  b = a - i
  if b ~= i then
    n = n + 1
  end
end
