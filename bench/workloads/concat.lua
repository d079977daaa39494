local r = 0
while r < @N@ do
  r = r + 1
  local s = ""
  local i = 0
  while i < 10000 do
    s = s .. "x"
    i = i + 1
  end
end
