r = 0
while r < @N@:
    r = r + 1
    s = ""
    i = 0
    while i < 10000:
        s = s + "x"
        i = i + 1
