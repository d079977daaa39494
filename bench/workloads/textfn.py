s = "Corvane benchmark"
i = 0
while i < @N@:
    n = len(s)
    t = s[1:4]
    u = t.upper()
    i = i + 1
