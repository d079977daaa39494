local i = 0
local t = 0
while i < @N@ do
  i = i + 1
  if t == 1 then
    t = 0
  else
    t = 1
  end
end
